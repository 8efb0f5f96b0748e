// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The trader's calculator over the real main window: QtWebEngine showing the local game world,
// the keyboard's focus in the game, as a player has it when reaching for F5.
#include "LoggedInWindow.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "gamesim/GameSim.h"
#include "support/EventLoopWait.h"
#include "support/RecordingErrorReport.h"
#include "support/WebEngineTestEnvironment.h"
#include "support/WorldConfig.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestTraderWebEngine : public QObject {
    Q_OBJECT

public:
    explicit TestTraderWebEngine(const QString &storageDir) : m_storageDir(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testF5FromTheGameComputes();

private:
    QString configDir() const { return m_config.path() + u"/config/"_s; }

    QString m_storageDir;
    QTemporaryDir m_config;
    gamesim::GameSim m_sim;
    std::unique_ptr<WebEngineBrowserFactory> m_factory;
    std::unique_ptr<RecordingErrorReport> m_errors;
    std::unique_ptr<MainWindow> m_window;
};

// Ann logs in with one click; the test starts once the game's page has loaded.
void TestTraderWebEngine::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.error()));
    QVERIFY(WorldConfig::write(configDir(), m_sim));
    m_factory = std::make_unique<WebEngineBrowserFactory>(m_storageDir);

    m_errors = std::make_unique<RecordingErrorReport>();
    m_window = openLoggedIn(configDir(), *m_factory, m_sim.cityUrl(u"capital"_s));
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
    m_factory.reset();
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
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    TestTraderWebEngine test(storage.path());
    return QTest::qExec(&test, argc, argv);
}

#include "TestTraderWebEngine.moc"
