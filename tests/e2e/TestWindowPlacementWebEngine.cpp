// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window over QtWebEngine and the local game world keeps its size, place and
// maximised state from one start to the next, beside the player's other files.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "support/EventLoopWait.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestWindowPlacementWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestWindowPlacementWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testSizeKeptToTheNextStart();
};

void TestWindowPlacementWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(writeConfig());
}

void TestWindowPlacementWebEngine::cleanupTestCase()
{
    closeBrowsers();
}

void TestWindowPlacementWebEngine::testSizeKeptToTheNextStart()
{
    RecordingErrorReport errors;
    const QByteArray options = TestFiles::readAll(configDir() + u"options.vtl"_s);
    // Where the player leaves the window: the frame's corner and the client area's size.
    const QPoint framePlace(40, 60);
    const QSize size(640, 420);
    QRect closedAt;
    {
        // Playing, the player makes the window smaller and moves it, then closes it.
        std::unique_ptr<MainWindow> window = loggedInWindow();
        QVERIFY(window);
        QCOMPARE(window->geometry(), QRect(229, 118, 710, 495)); // no file yet: as designed
        window->resize(size);
        window->move(framePlace);
        QVERIFY(waitUntil([&] {
            return window->frameGeometry().topLeft() == framePlace && window->size() == size;
        }));
        closedAt = window->geometry();
        QVERIFY(window->close());
    }
    QVERIFY(QFile::exists(configDir() + u"window.ini"_s));
    // The settings record kept its format and its characters.
    QCOMPARE(TestFiles::readAll(configDir() + u"options.vtl"_s), options);

    {
        // The next start opens there, frame and all; the player maximises it and closes it so.
        MainWindow window(configDir(), *m_factory);
        QCOMPARE(window.geometry(), closedAt);
        window.show();
        QVERIFY(waitUntil([&] { return window.windowHandle()->isExposed(); }));
        QCOMPARE(window.geometry(), closedAt);
        QCOMPARE(window.frameGeometry().topLeft(), framePlace);
        auto *ann = window.findChild<QAction *>(u"loginAction1"_s);
        QVERIFY(ann && ann->isVisible());
        window.showMaximized();
        QVERIFY(waitUntil([&] { return window.isMaximized(); }));
        QVERIFY(window.close());
    }

    const QByteArray maximized = TestFiles::readAll(configDir() + u"window.ini"_s);
    {
        // Maximised again, with that size and place to come back to. (The offscreen platform
        // cannot restore a window shown maximised; a window manager does.)
        MainWindow window(configDir(), *m_factory);
        window.show();
        QVERIFY(waitUntil([&] { return window.windowHandle()->isExposed(); }));
        QVERIFY(window.isMaximized());
        QCOMPARE(window.normalGeometry(), closedAt);
        QVERIFY(window.close());
    }
    // Left as it opened: the file stays as it was.
    QCOMPARE(TestFiles::readAll(configDir() + u"window.ini"_s), maximized);
    QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join(u'\n')));
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestWindowPlacementWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindowPlacementWebEngine.moc"
