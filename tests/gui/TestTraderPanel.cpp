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
    TraderPanel *trader() const { return control<TraderPanel>(u"trader"_s); }
    QLineEdit *edit(const QString &name) const { return findControl<QLineEdit>(trader(), name); }
    QPlainTextEdit *result() const
    {
        return findControl<QPlainTextEdit>(trader(), u"traderResult"_s);
    }
    QToolButton *extender() const { return findControl<QToolButton>(trader(), u"traderExtend"_s); }
    void compute() const
    {
        QTest::mouseClick(findControl<QPushButton>(trader(), u"compute"_s), Qt::LeftButton);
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
    QVERIFY(!trader()->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QVERIFY(trader()->isVisible());
    QCOMPARE(trader()->pos(), centre());
    QCOMPARE(trader()->size(), QSize(219, 217));
    QCOMPARE(findControl<QLabel>(trader(), u"traderCaption"_s)->text(), u"Калькулятор торговца"_s);
    for (const QString &name : {u"marketPercent"_s, u"sellingPercent"_s, u"buyingPercent"_s})
        QVERIFY2(!edit(name)->isVisible(), qPrintable(name));

    QVERIFY(result()->toPlainText().isEmpty());
    compute();
    QCOMPARE(result()->toPlainText(), kFirstRow);

    control<QAction>(u"traderAction"_s)->trigger();
    QVERIFY(!trader()->isVisible());
    control<QAction>(u"traderAction"_s)->trigger();
    QVERIFY(trader()->isVisible());
    QCOMPARE(result()->toPlainText(), kFirstRow); // hiding it clears nothing
}

// Every invalid input has its message, in the order of the edits, and the memo stays as it
// was; an arithmetic failure is reported, the repair line written before it stays.
void TestTraderPanel::testInvalidInputsKeepTheMemo()
{
    control<QAction>(u"traderAction"_s)->trigger();
    compute();
    edit(u"price"_s)->setText(u"45 "_s);
    edit(u"durability"_s)->setText(QString());
    edit(u"wear"_s)->setText(u"1,5"_s);
    edit(u"maxWear"_s)->setText(u"-1"_s);
    compute();
    QCOMPARE(m_errors->texts,
             (QStringList{u"Некорректно введена цена"_s, u"Некорректно введена долговечность"_s,
                          u"Некорректно введен износ"_s, u"Некорректно введен износ"_s}));
    QCOMPARE(result()->toPlainText(), kFirstRow);
    m_errors->texts.clear();

    edit(u"price"_s)->setText(u" 45"_s);
    edit(u"durability"_s)->setText(u"0"_s);
    edit(u"wear"_s)->setText(u"15"_s);
    edit(u"maxWear"_s)->setText(u"20"_s);
    compute();
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY2(m_errors->texts.first().startsWith(u"Деление на ноль"_s),
             qPrintable(m_errors->texts.first()));
    QCOMPARE(result()->toPlainText(), u"Рекомендуется починить вещь"_s);
    m_errors->texts.clear();
}

void TestTraderPanel::testEnterComputes_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Return in the buying percentage")
        << u"buyingPercent"_s << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter in the buying percentage")
        << u"buyingPercent"_s << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Return in the price") << u"price"_s << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter in the maximum wear")
        << u"maxWear"_s << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Enter recomputes everything from whichever edit has the focus.
void TestTraderPanel::testEnterComputes()
{
    QFETCH(QString, edit);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    control<QAction>(u"traderAction"_s)->trigger();
    QTest::mouseClick(extender(), Qt::LeftButton);
    compute();
    QCOMPARE(result()->toPlainText(), kFirstRow);

    this->edit(u"buyingPercent"_s)->setText(u"100"_s);
    this->edit(u"wear"_s)->setText(u"11"_s);
    QLineEdit *input = this->edit(edit);
    input->setFocus();
    QTest::keyClick(input, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QStringList lines = result()->toPlainText().split(u'\n');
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
    control<QAction>(u"traderAction"_s)->trigger();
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
    QCOMPARE(trader()->size(), QSize(323, 217));
    QCOMPARE(button->text(), u"<<"_s);
    for (const QString &name : {u"marketPercent"_s, u"sellingPercent"_s, u"buyingPercent"_s}) {
        QLineEdit *percent = edit(name);
        QVERIFY2(percent->isVisible(), qPrintable(name));
        QVERIFY(percent->x() >= 220);
        QVERIFY(trader()->rect().contains(percent->geometry()));
    }
    QCOMPARE(edit(u"marketPercent"_s)->text(), u"80"_s);
    QCOMPARE(edit(u"sellingPercent"_s)->text(), u"90"_s);
    QCOMPARE(edit(u"buyingPercent"_s)->text(), u"65"_s);

    press();
    QCOMPARE(trader()->size(), QSize(219, 217));
    QCOMPARE(button->text(), u">>"_s);
    for (const QString &name : {u"marketPercent"_s, u"sellingPercent"_s, u"buyingPercent"_s})
        QVERIFY2(!edit(name)->isVisible(), qPrintable(name));
}

// F5 moves the panel to the centre and shows it as it was left: extended.
void TestTraderPanel::testOpeningKeepsItExtended()
{
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QTest::mouseClick(extender(), Qt::LeftButton);
    trader()->move(5, 7);
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QVERIFY(!trader()->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QVERIFY(trader()->isVisible());
    QCOMPARE(trader()->pos(), centre());
    QCOMPARE(trader()->size(), QSize(323, 217));
    QCOMPARE(extender()->text(), u"<<"_s);
    QVERIFY(edit(u"buyingPercent"_s)->isVisible());
}

void TestTraderPanel::testNames()
{
    const QList<std::pair<QString, QString>> edits = {{u"price"_s, u"Гос. цена"_s},
                                                      {u"durability"_s, u"Долговечность"_s},
                                                      {u"wear"_s, u"Износ"_s},
                                                      {u"maxWear"_s, u"Износ, максимум"_s},
                                                      {u"marketPercent"_s, u"% для рыночной"_s},
                                                      {u"sellingPercent"_s, u"% для продажи"_s},
                                                      {u"buyingPercent"_s, u"% для покупки"_s}};
    const QStringList designed = {u"45"_s, u"20"_s, u"0"_s, u"20"_s, u"80"_s, u"90"_s, u"65"_s};
    for (qsizetype i = 0; i < edits.size(); ++i) {
        QLineEdit *input = edit(edits[i].first);
        QCOMPARE(accessibleName(input), edits[i].second);
        QCOMPARE(input->text(), designed[i]);
        QVERIFY(!input->hasFrame());
    }
    QCOMPARE(accessibleName(result()), u"Результат"_s);
    QVERIFY(result()->isReadOnly());
    QCOMPARE(accessibleName(findControl<QPushButton>(trader(), u"compute"_s)), u"Посчитать"_s);
    QCOMPARE(accessibleName(findControl<QPushButton>(trader(), u"traderClose"_s)), u"Закрыть"_s);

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
