// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"

#include "gamesite/SiteSettings.h"
#include "settings/OptionsFile.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

void MainWindowFixture::setUpWindowFixture()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(dir()));
    m_errors = std::make_unique<RecordingErrorReport>();
    m_browsers = std::make_unique<FakeBrowserFactory>();
}

void MainWindowFixture::tearDownWindowFixture()
{
    m_window.reset();
    m_browsers.reset();
    const QStringList errors = m_errors->texts;
    m_errors.reset();
    m_dir.reset();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

void MainWindowFixture::saveOptions(const OptionsRecord &options) const
{
    QVERIFY(
        OptionsFile::saveOptions(dir() + u"options.vtl"_s, options, SiteSettings().passwordKey())
            .ok());
}

FakeBrowser *MainWindowFixture::versionBrowser() const
{
    for (qsizetype i = m_browsers->browsers.size() - 1; i >= 3; --i) {
        FakeBrowser *browser = m_browsers->browsers.at(i);
        if (browser && browser->objectName() == QStringLiteral("versionBrowser"))
            return browser;
    }
    return nullptr;
}

bool MainWindowFixture::openWindow()
{
    m_window.reset();
    m_browsers->browsers.clear();
    m_window = std::make_unique<MainWindow>(dir(), *m_browsers, m_passwordStore);
    if (m_browsers->browsers.size() != 3)
        return false; // gameBrowser, privateChatBrowser, setsBrowser
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get());
}
