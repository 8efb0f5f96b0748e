// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// Settings of the sites the program talks to, read from "sites.ini" in the configuration
// directory (group [sites]). The program never writes the file; a missing file or key takes
// its default from one table.
//
// How odd values are read:
// - GameDomain: host with an optional port ("localhost:18080"); slashes at its end are dropped;
//   an empty value takes the default.
// - Cities: a comma list. Entries are trimmed; an entry is kept when it can be a host label that
//   the settings record can store (1 to 30 characters, ASCII letters, digits and "-") and is not
//   already in the list (letter case ignored). At most eight are kept, in the given order; the
//   list is filled up to eight from the defaults not yet in it. So there are always eight.
// - FrontPage: a whole address; missing or empty gives "http://www." + the domain in effect + "/".
// - AltInfoSite, AnalysisSite, SupportSite: scheme and host. Slashes at the end are dropped, and
//   "http://" is put in front of a value without a scheme. A missing key takes the default; a key
//   present with an empty value means the program has no such site.
class SiteSettings {
public:
    static constexpr int CityCount = 8;

    // Every value at its default, as with no file.
    SiteSettings();

    // Reads "sites.ini" from `configDir`.
    static SiteSettings load(const QString &configDir);

    QString gameDomain() const { return m_gameDomain; }
    // Always CityCount labels; the first is the default city server.
    QStringList cities() const { return m_cities; }
    QString defaultCityServer() const { return m_cities.constFirst(); }
    QString frontPage() const { return m_frontPage; }
    // Each empty when the program has no such site.
    QString altInfoSite() const { return m_altInfoSite; }
    QString analysisSite() const { return m_analysisSite; }
    QString supportSite() const { return m_supportSite; }

    // The one-byte key of the stored passwords. Its default never changes: files scrambled with
    // it must stay readable.
    quint8 passwordKey() const { return m_passwordKey; }

private:
    // From the [sites] group of `ini`; no file when null.
    explicit SiteSettings(const QSettings *ini);

    QString m_gameDomain;
    QStringList m_cities;
    QString m_frontPage;
    QString m_altInfoSite;
    QString m_analysisSite;
    QString m_supportSite;
    quint8 m_passwordKey = 0;
};
