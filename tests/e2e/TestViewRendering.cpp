// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the browser views are drawn: with Qt Quick's software renderer where OpenGL is drawn by
// the processor, with OpenGL on a graphics card. The display case runs a child of this program
// on a virtual X display (xvfb-run, whose OpenGL is Mesa's llvmpipe) with a view of the
// program's factory, and reads which graphics API draws it, with and without the program's
// choice.
#include "browser/webengine/ViewRendering.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "support/EventLoopWait.h"
#include "support/ViewsDrawnBy.h"
#include "support/WebEngineTestEnvironment.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kChildSwitch = u"--report-drawing"_s;

// The child: a view of the program's factory in a window, with the program's choice ("program")
// or Qt's own ("qt"); prints the choice, the display's OpenGL renderer and what drew the view.
// "choose" prints the program's choice alone.
int reportDrawing(const QString &mode, int argc, char *argv[])
{
    WebEngineTestEnvironment::prepare();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QTemporaryDir storage;
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString chosen = mode != "qt"_L1 ? ViewRendering::chooseForDisplay() : u"-"_s;
    if (mode == "choose"_L1) {
        out << "chosen " << chosen << Qt::endl;
        return 0;
    }
    WebEngineBrowserFactory factory(storage.path());
    QWidget window;
    Browser *browser = factory.create(&window);
    factory.createView(browser, &window)->resize(400, 300);
    window.resize(400, 300);
    window.show();
    browser->navigate(QUrl(u"data:text/html,<p>drawn</p>"_s));
    QString drawing = u"none"_s;
    waitUntil([&] { return (drawing = viewsDrawnBy()) != "none"_L1; }, 20000);
    out << "chosen " << chosen << "\nrenderer " << ViewRendering::openGLRenderer() << "\ndrawn "
        << drawing << Qt::endl;
    return 0;
}

} // namespace

class TestViewRendering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testSoftwareRenderers_data();
    void testSoftwareRenderers();
    void testPersonsChoiceIsKept();
    void testOnAVirtualDisplay();
};

void TestViewRendering::testSoftwareRenderers_data()
{
    QTest::addColumn<QString>("renderer"); // GL_RENDERER as drivers give it
    QTest::addColumn<bool>("software");

    QTest::newRow("Mesa llvmpipe") << u"llvmpipe (LLVM 15.0.6, 256 bits)"_s << true;
    QTest::newRow("Mesa softpipe") << u"softpipe"_s << true;
    QTest::newRow("Mesa swrast") << u"Software Rasterizer"_s << true;
    QTest::newRow("zink over llvmpipe") << u"zink (llvmpipe (LLVM 15.0.6, 256 bits))"_s << true;
    QTest::newRow("Windows without a driver") << u"D3D12 (Microsoft Basic Render Driver)"_s << true;
    QTest::newRow("Intel") << u"Mesa Intel(R) UHD Graphics 620 (KBL GT2)"_s << false;
    // An AMD card's name tells the LLVM that compiles its shaders: still a graphics card.
    QTest::newRow("AMD") << u"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, "
                            u"6.1.0-13-amd64)"_s
                         << false;
    QTest::newRow("NVIDIA") << u"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2"_s << false;
    QTest::newRow("virtual machine, host's card") << u"virgl (AMD Radeon RX 580)"_s << false;
    QTest::newRow("VMware") << u"SVGA3D; build: RELEASE;  LLVM;"_s << false;
}

void TestViewRendering::testSoftwareRenderers()
{
    QFETCH(QString, renderer);
    QFETCH(bool, software);
    QCOMPARE(ViewRendering::isSoftwareOpenGL(renderer), software);
}

// A renderer set by the person who started the program stays as it is.
void TestViewRendering::testPersonsChoiceIsKept()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QUICK_BACKEND"_s, u"rhi"_s);
    environment.insert(u"QSG_RHI_BACKEND"_s, u"opengl"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kChildSwitch, u"choose"_s});
    QVERIFY(child.waitForFinished(60000));
    const QString report = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(report.contains(u"chosen opengl"_s), qPrintable(report));
}

// On a display whose OpenGL is drawn by the processor, Qt alone would draw every view with
// OpenGL; the program draws them in software.
void TestViewRendering::testOnAVirtualDisplay()
{
    const QString xvfbRun = QStandardPaths::findExecutable(u"xvfb-run"_s);
    if (xvfbRun.isEmpty())
        QFAIL("xvfb-run is missing: scripts/setup.sh installs it (Debian's xvfb)");
    const auto drawingIn = [&](const QString &mode) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.remove(u"QT_QUICK_BACKEND"_s);
        environment.remove(u"QSG_RHI_BACKEND"_s);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(xvfbRun, {u"-a"_s, u"-s"_s, u"-screen 0 800x600x24"_s,
                              QCoreApplication::applicationFilePath(), kChildSwitch, mode});
        child.waitForFinished(60000);
        return QString::fromUtf8(child.readAllStandardOutput());
    };

    const QString qt = drawingIn(u"qt"_s);
    QVERIFY2(qt.contains(u"renderer llvmpipe"_s), qPrintable(qt));
    QVERIFY2(qt.contains(u"drawn opengl"_s), qPrintable(qt));
    const QString program = drawingIn(u"program"_s);
    QVERIFY2(program.contains(u"chosen software"_s), qPrintable(program));
    QVERIFY2(program.contains(u"drawn software"_s), qPrintable(program));
}

int main(int argc, char *argv[])
{
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == kChildSwitch)
        return reportDrawing(QString::fromLocal8Bit(argv[2]), argc, argv);
    QCoreApplication app(argc, argv);
    TestViewRendering test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestViewRendering.moc"
