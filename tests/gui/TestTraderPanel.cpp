// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "trader/TraderPanel.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFirstRow = u"Рыночная цена предмета: 36 кр\n"
                          u"Цена для продажи: 40,5 кр\n"
                          u"Цена для покупки: 29,25 кр"_s;

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

// The trader's calculator in the main window, driven by the keyboard, the mouse and a screen
// reader's actions.
class TestTraderPanel : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testOpensCentredAndComputes();
    void testInvalidInputsKeepTheMemo();
    void testEnterComputes_data();
    void testEnterComputes();
    void testExtension_data();
    void testExtension();
    void testOpeningKeepsItExtended();
    void testNames();

private:
    TraderPanel *torg() const { return control<TraderPanel>(u"torg"_s); }
    QLineEdit *edit(const QString &name) const { return findControl<QLineEdit>(torg(), name); }
    QPlainTextEdit *memo() const { return findControl<QPlainTextEdit>(torg(), u"Memo1"_s); }
    QToolButton *extender() const { return findControl<QToolButton>(torg(), u"Label12"_s); }
    void compute() const
    {
        QTest::mouseClick(findControl<QPushButton>(torg(), u"Button10"_s), Qt::LeftButton);
    }
    QPoint centre() const
    {
        const QSize outer = m_window->frameGeometry().size();
        return {(outer.width() - 217) / 2, (outer.height() - 270) / 2};
    }
};

void TestTraderPanel::init()
{
    setUpWindowFixture();
    QLocale::setDefault(QLocale(u"ru_RU"_s));
    QVERIFY(openWindow());
}

void TestTraderPanel::cleanup()
{
    tearDownWindowFixture();
    QLocale::setDefault(QLocale::c());
}

void TestTraderPanel::testOpensCentredAndComputes()
{
    QVERIFY(!torg()->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QVERIFY(torg()->isVisible());
    QCOMPARE(torg()->pos(), centre());
    QCOMPARE(torg()->size(), QSize(219, 217));
    QCOMPARE(findControl<QLabel>(torg(), u"Label11"_s)->text(), u"Калькулятор торговца"_s);
    for (const QString &name : {u"Edit10"_s, u"Edit9"_s, u"Edit11"_s})
        QVERIFY2(!edit(name)->isVisible(), qPrintable(name));

    QVERIFY(memo()->toPlainText().isEmpty());
    compute();
    QCOMPARE(memo()->toPlainText(), kFirstRow);

    control<QAction>(u"N8"_s)->trigger();
    QVERIFY(!torg()->isVisible());
    control<QAction>(u"N8"_s)->trigger();
    QVERIFY(torg()->isVisible());
    QCOMPARE(memo()->toPlainText(), kFirstRow); // hiding it clears nothing
}

// Every invalid input has its message, in the order of the edits, and the memo stays as it
// was; an arithmetic failure is reported, the repair line written before it stays.
void TestTraderPanel::testInvalidInputsKeepTheMemo()
{
    control<QAction>(u"N8"_s)->trigger();
    compute();
    edit(u"Edit5"_s)->setText(u"45 "_s);
    edit(u"Edit6"_s)->setText(QString());
    edit(u"Edit7"_s)->setText(u"1,5"_s);
    edit(u"Edit8"_s)->setText(u"-1"_s);
    compute();
    QCOMPARE(m_errors->texts,
             (QStringList{u"Некорректно введена цена"_s, u"Некорректно введена долговечность"_s,
                          u"Некорректно введен износ"_s, u"Некорректно введен износ"_s}));
    QCOMPARE(memo()->toPlainText(), kFirstRow);
    m_errors->texts.clear();

    edit(u"Edit5"_s)->setText(u" 45"_s);
    edit(u"Edit6"_s)->setText(u"0"_s);
    edit(u"Edit7"_s)->setText(u"15"_s);
    edit(u"Edit8"_s)->setText(u"20"_s);
    compute();
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY2(m_errors->texts.first().startsWith(u"Деление на ноль"_s),
             qPrintable(m_errors->texts.first()));
    QCOMPARE(memo()->toPlainText(), u"Рекомендуется починить вещь"_s);
    m_errors->texts.clear();
}

void TestTraderPanel::testEnterComputes_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Return in the buying percentage") << u"Edit11"_s << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter in the buying percentage")
        << u"Edit11"_s << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Return in the price") << u"Edit5"_s << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter in the maximum wear")
        << u"Edit8"_s << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Enter recomputes everything from whichever edit has the focus.
void TestTraderPanel::testEnterComputes()
{
    QFETCH(QString, edit);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    control<QAction>(u"N8"_s)->trigger();
    QTest::mouseClick(extender(), Qt::LeftButton);
    compute();
    QCOMPARE(memo()->toPlainText(), kFirstRow);

    this->edit(u"Edit11"_s)->setText(u"100"_s);
    this->edit(u"Edit7"_s)->setText(u"11"_s);
    QLineEdit *input = this->edit(edit);
    input->setFocus();
    QTest::keyClick(input, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QStringList lines = memo()->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.first(), u"Рекомендуется починить вещь"_s);
    QVERIFY2(lines.last().startsWith(u"Цена для покупки: "_s), qPrintable(lines.last()));
    QVERIFY2(lines.last() != u"Цена для покупки: 29,25 кр"_s, qPrintable(lines.last()));
    QCOMPARE(m_errors->texts, QStringList());
}

void TestTraderPanel::testExtension_data()
{
    QTest::addColumn<QString>("means");
    QTest::newRow("mouse") << u"mouse"_s;
    QTest::newRow("keyboard") << u"keyboard"_s;
    QTest::newRow("screen reader") << u"screen reader"_s;
}

// ">>" shows the percentages and becomes "<<"; a second press restores the designed width.
void TestTraderPanel::testExtension()
{
    QFETCH(QString, means);
    control<QAction>(u"N8"_s)->trigger();
    QToolButton *button = extender();
    QCOMPARE(button->text(), u">>"_s);
    QCOMPARE(button->pos(), QPoint(202, 199));
    const auto press = [&] {
        if (means == u"mouse"_s) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (means == u"keyboard"_s) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    };

    press();
    QCOMPARE(torg()->size(), QSize(323, 217));
    QCOMPARE(button->text(), u"<<"_s);
    for (const QString &name : {u"Edit10"_s, u"Edit9"_s, u"Edit11"_s}) {
        QLineEdit *percent = edit(name);
        QVERIFY2(percent->isVisible(), qPrintable(name));
        QVERIFY(percent->x() >= 220);
        QVERIFY(torg()->rect().contains(percent->geometry()));
    }
    QCOMPARE(edit(u"Edit10"_s)->text(), u"80"_s);
    QCOMPARE(edit(u"Edit9"_s)->text(), u"90"_s);
    QCOMPARE(edit(u"Edit11"_s)->text(), u"65"_s);

    press();
    QCOMPARE(torg()->size(), QSize(219, 217));
    QCOMPARE(button->text(), u">>"_s);
    for (const QString &name : {u"Edit10"_s, u"Edit9"_s, u"Edit11"_s})
        QVERIFY2(!edit(name)->isVisible(), qPrintable(name));
}

// F5 moves the panel to the centre and shows it as it was left: extended.
void TestTraderPanel::testOpeningKeepsItExtended()
{
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QTest::mouseClick(extender(), Qt::LeftButton);
    torg()->move(5, 7);
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QVERIFY(!torg()->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QVERIFY(torg()->isVisible());
    QCOMPARE(torg()->pos(), centre());
    QCOMPARE(torg()->size(), QSize(323, 217));
    QCOMPARE(extender()->text(), u"<<"_s);
    QVERIFY(edit(u"Edit11"_s)->isVisible());
}

void TestTraderPanel::testNames()
{
    const QList<std::pair<QString, QString>> edits = {
        {u"Edit5"_s, u"Гос. цена"_s},       {u"Edit6"_s, u"Долговечность"_s},
        {u"Edit7"_s, u"Износ"_s},           {u"Edit8"_s, u"Износ, максимум"_s},
        {u"Edit10"_s, u"% для рыночной"_s}, {u"Edit9"_s, u"% для продажи"_s},
        {u"Edit11"_s, u"% для покупки"_s}};
    const QStringList designed = {u"45"_s, u"20"_s, u"0"_s, u"20"_s, u"80"_s, u"90"_s, u"65"_s};
    for (qsizetype i = 0; i < edits.size(); ++i) {
        QLineEdit *input = edit(edits[i].first);
        QCOMPARE(accessibleName(input), edits[i].second);
        QCOMPARE(input->text(), designed[i]);
        QVERIFY(!input->hasFrame());
    }
    QCOMPARE(accessibleName(memo()), u"Memo1"_s);
    QVERIFY(memo()->isReadOnly());
    QCOMPARE(accessibleName(findControl<QPushButton>(torg(), u"Button10"_s)), u"Посчитать"_s);
    QCOMPARE(accessibleName(findControl<QPushButton>(torg(), u"Button4"_s)), u"Закрыть"_s);

    // The caption is the name; the description says what a press does.
    QToolButton *button = extender();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(accessible->text(QAccessible::Name), u">>"_s);
    QCOMPARE(accessible->text(QAccessible::Description), u"Расширить"_s);
    button->click();
    QCOMPARE(accessible->text(QAccessible::Name), u"<<"_s);
    QCOMPARE(accessible->text(QAccessible::Description), u"Свернуть"_s);
}

QTEST_MAIN(TestTraderPanel)
#include "TestTraderPanel.moc"
