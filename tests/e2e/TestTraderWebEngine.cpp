// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The trader's calculator over the real main window: QtWebEngine showing the local game world,
// the keyboard's focus in the game, as a player has it when reaching for F5.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "support/EventLoopWait.h"
#include "support/RecordingErrorReport.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestTraderWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestTraderWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testF5FromTheGameComputes();

private:
    std::unique_ptr<RecordingErrorReport> m_errors;
};

// Ann logs in with one click; the test starts once the game's page has loaded.
void TestTraderWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(writeConfig());

    m_errors = std::make_unique<RecordingErrorReport>();
    logIn();
    QVERIFY(m_window);
}

void TestTraderWebEngine::cleanupTestCase()
{
    QLocale::setDefault(QLocale::c());
    if (m_window)
        m_window->close();
    m_window.reset();
    const QStringList errors = m_errors ? m_errors->texts : QStringList();
    m_errors.reset();
    closeBrowsers();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

void TestTraderWebEngine::testF5FromTheGameComputes()
{
    QLocale::setDefault(QLocale(u"ru_RU"_s));
    auto *view = m_window->findChild<QWidget *>(u"gameView"_s);
    QVERIFY(view);
    // The page's own widget takes the keys, as it does under a player's click.
    QWidget *page = view->focusProxy();
    QVERIFY(page);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    page->setFocus(Qt::MouseFocusReason);
    QVERIFY(waitUntil([&] { return QApplication::focusWidget() == page; }));

    auto *trader = m_window->findChild<QWidget *>(u"trader"_s);
    QVERIFY(trader && !trader->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QVERIFY(trader->isVisible());
    const QSize outer = m_window->frameGeometry().size();
    QCOMPARE(trader->pos(), QPoint((outer.width() - 217) / 2, (outer.height() - 270) / 2));
    // Opening the panel leaves the keyboard in the game.
    QCOMPARE(QApplication::focusWidget(), page);

    QTest::mouseClick(trader->findChild<QPushButton *>(u"compute"_s), Qt::LeftButton);
    QCOMPARE(trader->findChild<QPlainTextEdit *>(u"traderResult"_s)->toPlainText(),
             u"Рыночная цена предмета: 36 кр\n"
             u"Цена для продажи: 40,5 кр\n"
             u"Цена для покупки: 29,25 кр"_s);
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestTraderWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestTraderWebEngine.moc"
