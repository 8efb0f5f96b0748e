// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FindControl.h"
#include "ui/FindBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

class TestFindBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testSearchedAsTyped();
    void testKeysAndButtons_data();
    void testKeysAndButtons();
    void testMatchesShown_data();
    void testMatchesShown();
    void testEscClosesOnce();
    void testOpenSelectsTheLastText();
    void testSpokenNames();

private:
    template <typename Widget>
    Widget *control(const QString &name) const
    {
        return findControl<Widget>(m_window.get(), name);
    }
    QLineEdit *text() const { return control<QLineEdit>(u"findText"_s); }

    std::unique_ptr<QWidget> m_window;
    FindBar *m_bar = nullptr;
};

void TestFindBar::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(600, 100);
    m_bar = new FindBar(m_window.get());
    m_bar->setGeometry(0, 70, 600, FindBar::Height);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_bar->open();
}

void TestFindBar::cleanup()
{
    m_window.reset();
}

void TestFindBar::testSearchedAsTyped()
{
    QSignalSpy asked(m_bar, &FindBar::findRequested);
    QTest::keyClicks(text(), u"Bob"_s);
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.last(), (QVariantList{u"Bob"_s, false, false}));

    // Set as an assistive technology would, the text searches too; so does the case box.
    text()->setText(u"Ann"_s);
    QCOMPARE(asked.last(), (QVariantList{u"Ann"_s, false, false}));
    control<QCheckBox>(u"findCaseSensitive"_s)->setChecked(true);
    QCOMPARE(asked.last(), (QVariantList{u"Ann"_s, true, false}));

    // Emptied, the page's marks are cleared.
    text()->clear();
    QCOMPARE(asked.last(), (QVariantList{QString(), true, false}));
}

void TestFindBar::testKeysAndButtons_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("backward");

    QTest::newRow("Enter") << u"Enter"_s << false;
    QTest::newRow("keypad Enter") << u"KeypadEnter"_s << false;
    QTest::newRow("Shift+Enter") << u"Shift+Enter"_s << true;
    QTest::newRow("next button") << u"findNext"_s << false;
    QTest::newRow("previous button") << u"findPrevious"_s << true;
}

void TestFindBar::testKeysAndButtons()
{
    QFETCH(QString, action);
    QFETCH(bool, backward);

    text()->setText(u"Bob"_s);
    QSignalSpy asked(m_bar, &FindBar::findRequested);
    if (action == u"Enter"_s)
        QTest::keyClick(text(), Qt::Key_Return);
    else if (action == u"KeypadEnter"_s)
        QTest::keyClick(text(), Qt::Key_Enter, Qt::KeypadModifier);
    else if (action == u"Shift+Enter"_s)
        QTest::keyClick(text(), Qt::Key_Return, Qt::ShiftModifier);
    else
        QTest::mouseClick(control<QToolButton>(action), Qt::LeftButton);
    QCOMPARE(asked.size(), 1); // once, not once for the field and once for the bar
    QCOMPARE(asked.first(), (QVariantList{u"Bob"_s, false, backward}));

    // With no text there is nothing to go to.
    text()->clear();
    asked.clear();
    QTest::keyClick(text(), Qt::Key_Return);
    QTest::mouseClick(control<QToolButton>(u"findNext"_s), Qt::LeftButton);
    QVERIFY(asked.isEmpty());
}

void TestFindBar::testMatchesShown_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("shown");

    QTest::newRow("third of seventeen") << 3 << 17 << u"3 из 17"_s;
    QTest::newRow("the only one") << 1 << 1 << u"1 из 1"_s;
    QTest::newRow("none") << 0 << 0 << u"Не найдено"_s;
}

void TestFindBar::testMatchesShown()
{
    QFETCH(int, active);
    QFETCH(int, total);
    QFETCH(QString, shown);

    m_bar->showMatches(active, total);
    auto *matches = control<QLabel>(u"findMatches"_s);
    QCOMPARE(matches->text(), shown);
    QCOMPARE(matches->textFormat(), Qt::PlainText);
    // A new text forgets the old count until the page answers.
    text()->setText(u"x"_s);
    QVERIFY(matches->text().isEmpty());
}

void TestFindBar::testEscClosesOnce()
{
    text()->setText(u"Bob"_s);
    QSignalSpy closed(m_bar, &FindBar::closed);
    QTest::keyClick(text(), Qt::Key_Escape);
    QVERIFY(m_bar->isHidden());
    QCOMPARE(closed.size(), 1);
    m_bar->close();
    QCOMPARE(closed.size(), 1);

    m_bar->open();
    QTest::mouseClick(control<QToolButton>(u"findClose"_s), Qt::LeftButton);
    QCOMPARE(closed.size(), 2);
}

void TestFindBar::testOpenSelectsTheLastText()
{
    QTest::keyClicks(text(), u"Bob"_s);
    m_bar->close();
    m_bar->open();
    QVERIFY(text()->hasFocus());
    QCOMPARE(text()->selectedText(), u"Bob"_s);
    QTest::keyClicks(text(), u"Ann"_s); // typing replaces it
    QCOMPARE(m_bar->text(), u"Ann"_s);
}

void TestFindBar::testSpokenNames()
{
    QCOMPARE(text()->accessibleName(), u"Найти на странице"_s);
    QCOMPARE(control<QToolButton>(u"findNext"_s)->accessibleName(), u"Следующее совпадение"_s);
    QCOMPARE(control<QToolButton>(u"findPrevious"_s)->accessibleName(), u"Предыдущее совпадение"_s);
    QCOMPARE(control<QToolButton>(u"findClose"_s)->accessibleName(), u"Закрыть поиск"_s);
}

QTEST_MAIN(TestFindBar)
#include "TestFindBar.moc"
