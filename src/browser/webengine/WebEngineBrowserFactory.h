// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/BrowserFactory.h"
#include "browser/webengine/WebEngineBrowser.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ExtraViewSleep;
class QWebEngineProfile;

// Owns the one browser profile of the program, kept under the configuration directory, so that
// the session cookie of a login serves the hidden browsers and the extra windows too. Every
// browser is built here; the factory must outlive the browsers it built.
class WebEngineBrowserFactory : public QObject, public BrowserFactory {
    Q_OBJECT

public:
    // `storageDir` holds cookies, cache and local storage.
    explicit WebEngineBrowserFactory(const QString &storageDir, QObject *parent = nullptr);

    // Where the program keeps its profile: "browser" in the configuration directory.
    static QString storageDirIn(const QString &configDir);
    ~WebEngineBrowserFactory() override;

    WebEngineBrowser *create(QObject *parent = nullptr) override;
    QWidget *createView(Browser *browser, QWidget *parent) override;
    QWidget *createExtraView(Browser *browser, QWidget *parent) override;
    void setPageDialogs(PageDialogs *dialogs) override { m_pageDialogs = dialogs; }
    void clearCookies() override;
    void clearCache() override;

    // Misspelt words in the pages' text fields are marked, Russian and English (on from the
    // start); the engine suggests the corrections in its context menu request.
    void setSpellCheckEnabled(bool enabled);
    bool spellCheckEnabled() const;
    // The languages checked, each the name of its dictionary file ("ru-RU.bdic").
    static QStringList spellCheckLanguages();

    QWebEngineProfile *profile() const { return m_profile; }
    // What lets the pages of extra views sleep, for the tests and benchmarks that tune it.
    ExtraViewSleep *extraViewSleep() const { return m_extraViewSleep; }

private:
    QWebEngineProfile *m_profile;
    ExtraViewSleep *m_extraViewSleep;
    PageDialogs *m_pageDialogs = nullptr; // every browser reads it where it is, when asked
};
