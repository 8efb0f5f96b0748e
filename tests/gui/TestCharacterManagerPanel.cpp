// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/SiteSettings.h"
#include "login/CharacterManagerPanel.h"
#include "login/CharacterRoster.h"
#include "settings/OptionsRecord.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestCharacterManagerPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testControls();
    void testEveryControlHasAName();
    void testAddThreeDeleteFirst();
    void testAddRefused_data();
    void testAddRefused();
    void testFieldsHoldWhatTheSlotHolds_data();
    void testFieldsHoldWhatTheSlotHolds();
    void testDeleteWithNothingSelected();
    void testCloseHides();

private:
    template <typename Widget>
    Widget *control(const QString &name) const
    {
        auto *widget = m_panel->findChild<Widget *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QListWidget *list() const { return control<QListWidget>(u"characterList"_s); }
    QLineEdit *login() const { return control<QLineEdit>(u"characterLogin"_s); }
    QLineEdit *password() const { return control<QLineEdit>(u"characterPassword"_s); }
    QComboBox *cities() const { return control<QComboBox>(u"characterCity"_s); }
    void click(const QString &button) const
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void type(QLineEdit *edit, const QString &text) const
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // keyClicks takes Latin-1 only; a key event may carry any text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void selectRow(int row) const
    {
        QListWidget *box = list();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                          box->visualItemRect(box->item(row)).center());
    }
    QStringList listed() const
    {
        QStringList lines;
        for (int row = 0; row < list()->count(); ++row)
            lines.append(list()->item(row)->text());
        return lines;
    }

    OptionsRecord m_options;
    std::unique_ptr<CharacterManagerPanel> m_panel;
    std::unique_ptr<QSignalSpy> m_changed;
};

void TestCharacterManagerPanel::init()
{
    m_options = OptionsRecord::defaults();
    m_panel = std::make_unique<CharacterManagerPanel>(m_options, SiteSettings().cities());
    m_changed =
        std::make_unique<QSignalSpy>(m_panel.get(), &CharacterManagerPanel::charactersChanged);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void TestCharacterManagerPanel::cleanup()
{
    m_changed.reset();
    m_panel.reset();
}

void TestCharacterManagerPanel::testControls()
{
    QCOMPARE(m_panel->objectName(), u"characterManager"_s);
    QCOMPARE(m_panel->size(), QSize(249, 289));
    QCOMPARE(list()->geometry(), QRect(8, 8, 233, 153));
    QCOMPARE(list()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(login()->text(), u"логин"_s);
    QCOMPARE(password()->text(), u"пароль"_s);
    QCOMPARE(password()->echoMode(), QLineEdit::Password);
    QVERIFY(!cities()->isEditable());
    QStringList labels;
    for (int i = 0; i < cities()->count(); ++i)
        labels.append(cities()->itemText(i));
    QCOMPARE(labels, SiteSettings().cities());

    cities()->setCurrentIndex(3);
    m_panel->selectFirstCity();
    QCOMPARE(cities()->currentText(), u"capital"_s);

    // Every control lies inside the panel and none covers another.
    const QList<QWidget *> controls = {list(),
                                       login(),
                                       password(),
                                       cities(),
                                       control<QPushButton>(u"addCharacter"_s),
                                       control<QPushButton>(u"deleteCharacter"_s),
                                       control<QPushButton>(u"characterManagerClose"_s)};
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QVERIFY2(m_panel->rect().contains(controls[i]->geometry()),
                 qPrintable(controls[i]->objectName()));
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + u' ' + controls[j]->objectName()));
    }
}

// What a screen reader announces: buttons by caption, the unlabelled controls by Russian names of
// their own.
void TestCharacterManagerPanel::testEveryControlHasAName()
{
    const QList<QPair<QString, QString>> expected = {
        {u"characterList"_s, u"Список персонажей"_s}, {u"characterLogin"_s, u"Логин"_s},
        {u"characterPassword"_s, u"Пароль"_s},        {u"addCharacter"_s, u"Добавить"_s},
        {u"deleteCharacter"_s, u"Удалить"_s},         {u"characterManagerClose"_s, u"Закрыть"_s},
    };
    for (const auto &[name, announced] : expected) {
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(control<QWidget>(name));
        QVERIFY2(accessible, qPrintable(name));
        QCOMPARE(accessible->text(QAccessible::Name), announced);
    }

    // The city list is named by its label: as its name where Qt takes it from the buddy, and
    // everywhere as the "labelled by" relation, which is how Linux screen readers name a combo
    // box (Qt gives its current item as the name there).
    QAccessibleInterface *combo = QAccessible::queryAccessibleInterface(cities());
    QVERIFY(combo);
    const auto labels = combo->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first->text(QAccessible::Name), u"Город"_s);
#ifndef Q_OS_UNIX
    QCOMPARE(combo->text(QAccessible::Name), u"Город"_s);
#endif
}

void TestCharacterManagerPanel::testAddThreeDeleteFirst()
{
    const struct {
        QString login;
        QString password;
        int city;
    } characters[] = {
        {u"Ann"_s, u"ann1"_s, 0}, {u"Воин"_s, u"меч & щит"_s, 2}, {u"Bob"_s, u"b+b"_s, 1}};
    for (const auto &c : characters) {
        cities()->setCurrentIndex(c.city);
        type(login(), c.login);
        type(password(), c.password);
        click(u"addCharacter"_s);
        QVERIFY(login()->text().isEmpty());
        QVERIFY(password()->text().isEmpty());
        QCOMPARE(cities()->currentIndex(), c.city); // the city stays
    }
    QCOMPARE(listed(), QStringList({u"Ann"_s, u"Воин"_s, u"Bob"_s}));
    QCOMPARE(m_changed->count(), 3);

    selectRow(0);
    click(u"deleteCharacter"_s);
    QCOMPARE(listed(), QStringList({u"Воин"_s, u"Bob"_s}));
    QCOMPARE(m_changed->count(), 4);
    QCOMPARE(m_options.CharacterCount, quint8(2));
    QCOMPARE(m_options.Passwords[0].text(), u"меч & щит"_s);
    QCOMPARE(m_options.Cities[0].text(), u"mooncity"_s);
    QCOMPARE(m_options.Passwords[1].text(), u"b+b"_s);
    QCOMPARE(m_options.Cities[1].text(), u"sandcity"_s);

    // The last line too, found from the end of the list.
    selectRow(1);
    click(u"deleteCharacter"_s);
    QCOMPARE(listed(), QStringList{u"Воин"_s});
    QCOMPARE(m_changed->count(), 5);
}

void TestCharacterManagerPanel::testAddRefused_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");

    QTest::newRow("seventh character") << 6 << u"Gus"_s << u"pw"_s;
    QTest::newRow("empty login") << 0 << QString() << u"pw"_s;
    QTest::newRow("empty password") << 0 << u"Gus"_s << QString();
}

// Nothing changes, no signal, and the edits keep what was typed.
void TestCharacterManagerPanel::testAddRefused()
{
    QFETCH(int, stored);
    QFETCH(QString, login);
    QFETCH(QString, password);

    for (int i = 0; i < stored; ++i)
        QVERIFY(CharacterRoster::add(m_options, u"C%1"_s.arg(i), u"pw"_s, u"capital"_s));
    m_panel->showCharacters();
    QCOMPARE(list()->count(), stored);
    const QByteArray before = m_options.toBytes();

    type(this->login(), login);
    type(this->password(), password);
    click(u"addCharacter"_s);
    QCOMPARE(m_options.toBytes(), before);
    QCOMPARE(list()->count(), stored);
    QCOMPARE(this->login()->text(), login);
    QCOMPARE(this->password()->text(), password);
    QCOMPARE(m_changed->count(), 0);
}

void TestCharacterManagerPanel::testFieldsHoldWhatTheSlotHolds_data()
{
    // What reaches a field, typed or set by an assistive technology, what it then holds, and
    // the note under the fields: the slot stores the login and the password in windows-1251,
    // 60 and 26 characters long.
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("note");

    const QString password26 = u"абвгдежзийклмнопрстуфхцчшщ"_s;
    const QString encoding = u"Только знаки кодировки windows-1251"_s;
    QTest::newRow("password of 26")
        << u"characterPassword"_s << true << password26 << password26 << QString();
    QTest::newRow("password of 27, typed") << u"characterPassword"_s << true << password26 + u"ъ"_s
                                           << password26 << u"Не длиннее 26 знаков"_s;
    QTest::newRow("password with a character windows-1251 lacks, typed")
        << u"characterPassword"_s << true << u"straße"_s << u"strae"_s << encoding;
    QTest::newRow("password with a character windows-1251 lacks, set")
        << u"characterPassword"_s << false << u"straße"_s << QString() << QString();
    QTest::newRow("login of 61, typed") << u"characterLogin"_s << true << QString(61, u'ж')
                                        << QString(60, u'ж') << u"Не длиннее 60 знаков"_s;
    QTest::newRow("login with a snowman, set")
        << u"characterLogin"_s << false << u"Снег☃"_s << QString() << QString();
    QTest::newRow("Cyrillic login")
        << u"characterLogin"_s << true << u"Ёжик"_s << u"Ёжик"_s << QString();
}

void TestCharacterManagerPanel::testFieldsHoldWhatTheSlotHolds()
{
    QFETCH(QString, field);
    QFETCH(bool, typed);
    QFETCH(QString, text);
    QFETCH(QString, held);
    QFETCH(QString, note);
    auto *edit = control<QLineEdit>(field);
    auto *refused = control<QLabel>(u"characterRefused"_s);
    QVERIFY(!refused->isVisible());
    if (typed) {
        type(edit, text);
    } else {
        edit->clear();
        QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, text);
    }
    QCOMPARE(edit->text(), held);
    QCOMPARE(refused->isVisible() ? refused->text() : QString(), note);

    // What the field shows is what the slot keeps, and so what a login sends.
    login()->setText(field == u"characterLogin"_s ? held : u"Ann"_s);
    password()->setText(field == u"characterPassword"_s ? held : u"x"_s);
    if (held.isEmpty())
        return;
    click(u"addCharacter"_s);
    const int slot = m_options.CharacterCount - 1;
    QCOMPARE(field == u"characterLogin"_s ? m_options.Logins[slot].text()
                                          : m_options.Passwords[slot].text(),
             held);
    m_panel->hide();
    QVERIFY(!refused->isVisible()); // said until the panel closes
}

void TestCharacterManagerPanel::testDeleteWithNothingSelected()
{
    for (const QString &nick : {u"Ann"_s, u"Bob"_s})
        QVERIFY(CharacterRoster::add(m_options, nick, u"pw"_s, u"capital"_s));
    m_panel->showCharacters();
    const QByteArray before = m_options.toBytes();
    click(u"deleteCharacter"_s);
    QCOMPARE(m_options.toBytes(), before);
    QCOMPARE(listed(), QStringList({u"Ann"_s, u"Bob"_s}));
    QCOMPARE(m_changed->count(), 0);
}

void TestCharacterManagerPanel::testCloseHides()
{
    QVERIFY(m_panel->isVisible());
    click(u"characterManagerClose"_s);
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(m_changed->count(), 0);
}

QTEST_MAIN(TestCharacterManagerPanel)
#include "TestCharacterManagerPanel.moc"
