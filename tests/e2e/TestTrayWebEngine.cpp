// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tray over QtWebEngine and the local game world, inside the application's own event loop,
// where Qt ends a program whose last visible window closes: in the tray, an error box dismissed
// and the last extra window closed leave the program running, every window waits hidden, and
// all come back through the password.

#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/ErrorReportDialog.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "gamesite/GameFrames.h"
#include "support/EventLoopWait.h"
#include "tray/RestorePasswordWindow.h"
#include "tray/TrayMode.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the requests to end the event loop that reach the application.
class QuitCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            ++count;
        return false;
    }
};

} // namespace

class TestTrayWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestTrayWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testKeepsRunningInTheTray();

private:
    // The steps, run from inside QApplication::exec().
    void keepsRunningInTheTray();
    // Clicks the game page's "Инфо" button, which opens a pop-up window.
    void clickGameInfoButton();

    QuitCounter m_quits;
};

void TestTrayWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(writeConfig());
}

void TestTrayWebEngine::cleanupTestCase()
{
    closeBrowsers();
}

void TestTrayWebEngine::clickGameInfoButton()
{
    Browser *gameBrowser = m_window->gameBrowser();
    std::optional<FormElement> info;
    QVERIFY(waitUntil([&] {
        gameBrowser->formElements(GameFrames::mainGame(),
                                  [&](const DomResult<QList<FormElement>> &found) {
                                      if (!found.ok())
                                          return;
                                      for (const FormElement &element : found.value()) {
                                          if (element.name == u"info"_s)
                                              info = element;
                                      }
                                  });
        QTest::qWait(50);
        return info.has_value();
    }));
    gameBrowser->clickElement(GameFrames::mainGame(), info->form, info->index, {});
}

void TestTrayWebEngine::testKeepsRunningInTheTray()
{
    qApp->installEventFilter(&m_quits);
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        keepsRunningInTheTray();
        ran = true;
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    qApp->removeEventFilter(&m_quits);
    QVERIFY(ran);
}

void TestTrayWebEngine::keepsRunningInTheTray()
{
    ErrorReportDialog errors; // the program's own boxes
    logIn();
    QVERIFY(m_window);
    TrayMode &tray = *m_window->trayMode();
    m_window->setTrayAvailable(true); // the offscreen desktop has no notification area
    m_window->findChild<QCheckBox *>(u"minimizeToTray"_s)->setChecked(true);
    m_window->findChild<QLineEdit *>(u"restorePassword"_s)->setText(u"пароль"_s);

    ExtraWindows &windows = *m_window->extraWindows();
    QPointer<ExtraBrowserWindow> info = windows.openInfoWindow(u"Bob"_s);
    QVERIFY(waitUntil([&] { return info->windowTitle() == u"Информация о Bob"_s; }));

    m_window->showMinimized();
    QVERIFY(waitUntil([&] { return tray.inTray(); }));
    QVERIFY(m_window->isHidden());
    QVERIFY(info->isHidden()); // with its taskbar entry

    // An error box comes up in the tray and is dismissed: the program runs on.
    ErrorReport::report(u"Сообщение не отправлено"_s);
    QMessageBox *box = nullptr;
    QVERIFY(waitUntil([&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"errorReport"_s && window->isVisible())
                box = qobject_cast<QMessageBox *>(window);
        }
        return box != nullptr;
    }));
    box->accept();
    QTest::qWait(200);
    QCOMPARE(m_quits.count, 0);

    // The game opens a pop-up while in the tray: it waits hidden.
    clickGameInfoButton();
    QVERIFY(waitUntil([&] { return windows.window(2) != nullptr; }));
    QPointer<ExtraBrowserWindow> popup = windows.window(2);
    QVERIFY(waitUntil([&] { return popup->windowTitle() == u"Информация о Ann"_s; }));
    QVERIFY(popup->isHidden());

    // The game's page asks a question in the tray: no box comes up, not the engine's own
    // English one either, the page hears "no", and the password window stays usable.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    std::optional<QString> asked;
    m_window->gameBrowser()->callFunction(
        GameFrames::mainGame(), u"eval"_s,
        u"String(confirm('Выйти?')) + ' ' + String(prompt('Сколько?', '1')); alert('!');"_s,
        [&](const DomStatus &status) { asked = status.ok() ? u"asked"_s : status.error(); });
    QVERIFY(waitUntil([&] { return asked.has_value(); }));
    QCOMPARE(*asked, u"asked"_s);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QVERIFY2(before.contains(window) || !window->isVisible(),
                 qPrintable(QString::fromLatin1(window->metaObject()->className()) + u' ' +
                            window->windowTitle()));
    }

    // The last extra windows close in the tray: the program runs on.
    info->close();
    popup->close();
    QTest::qWait(200);
    QVERIFY(info.isNull() && popup.isNull());
    QCOMPARE(m_quits.count, 0);

    // Back through the password, and the game goes on.
    tray.iconActivated(QSystemTrayIcon::Trigger);
    auto *password = tray.passwordWindow().findChild<QLineEdit *>(u"password"_s);
    for (const QChar c : u"пароль"_s)
        QTest::sendKeyEvent(QTest::Click, password, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QVERIFY(!tray.inTray());
    QVERIFY(m_window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::qWait(200);
    QCOMPARE(m_quits.count, 0);

    m_window->close();
    m_window.reset();
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestTrayWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestTrayWebEngine.moc"
