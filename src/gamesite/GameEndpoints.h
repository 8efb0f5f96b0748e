// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/HttpHeader.h"
#include "gamesite/SiteSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// Every address the program asks of the game and of the sites around it, and the address
// fragments it recognises in events.
//
// Absolute addresses come as QUrl, made by GameUrlText::toUrl. Relative paths come as text, to
// be assigned to a frame's location. A nick or other outside value put into an address is
// escaped by GameUrlText::encodeValue, so it cannot add a parameter or cut the address, and so
// is every value of a chat send and every value read from a page (set codes, magic rows): a
// plain value comes out as it is. A builder for a site the settings leave out returns an empty,
// invalid QUrl: the caller then does nothing.
class GameEndpoints {
public:
    // The login post: sent by Browser::navigatePost.
    struct LoginPost {
        QUrl url;
        QByteArray body;
        HttpHeaders headers;
    };

    explicit GameEndpoints(const SiteSettings &sites);

    QString gameDomain() const { return m_sites.gameDomain(); }
    QStringList cities() const { return m_sites.cities(); }
    // The city label to use while no game page has told the current one.
    QString defaultCityServer() const { return m_sites.defaultCityServer(); }

    // "http://" + city server + "." + domain + "/" + path, concatenated as it is.
    QUrl gameUrl(const QString &cityServer, const QString &pathAndQuery) const;

    // Equipment sets.
    QUrl inventoryUrl(const QString &cityServer) const;
    QUrl putOnSetUrl(const QString &cityServer, const QString &setCode) const;
    QUrl takeOffAllUrl(const QString &cityServer) const;

    // A character's information page and its finished fights.
    QUrl infoUrl(const QString &cityServer, const QString &nick) const;
    QUrl finishedFightsUrl(const QString &cityServer, const QString &nick) const;

    // Relative paths for the main game frame.
    static QString attackPath(const QString &nick);
    // The magic's page keeps its "/" (GameUrlText::encodePath); its values are escaped.
    static QString magicPath(const QString &page, const QString &useValue, const QString &nValue,
                             const QString &nick);

    // The login form posted to the character's own city server. The body is declared form-encoded,
    // so the login and the password go in as GameUrlText::encodeValue gives them: a password with
    // "&", "+", "%" or a blank reaches the server as typed instead of adding a field or losing
    // characters. A character windows-1251 lacks is sent as "?".
    LoginPost loginPost(const QString &login, const QString &password,
                        const QString &cityServer) const;

    // The chat send address as text. The form values and the line go in percent-encoded as
    // windows-1251 bytes, so the server reads back exactly what was given: "+" arrives as "+",
    // and "&", "#" or "%" in a phrase or a nick neither cut the line nor add a parameter. The
    // text is plain (never escaped before): encoding it twice would send the escapes themselves.
    // An empty city server gives a host of "." + domain; no default is put in.
    QString chatSendText(const QString &cityServer, const QString &sys, const QString &om,
                         const QString &lid, const QString &text) const;
    QUrl frontPageUrl() const;
    QUrl altInfoByLoginUrl(const QString &nick) const;
    // `id` as a person reads it: decode a value cut from an event's address first
    // (GameUrlText::decodeValue), or it is escaped twice.
    QUrl altInfoByIdUrl(const QString &id) const;
    QUrl analysisUrl(const QString &nick) const;
    QUrl forumUrl() const;
    QUrl versionPageUrl() const;

    // Fragments that plain substring tests look for in an event's address.
    static QString rightFrameFragment();    // a frame page of the game has loaded
    static QString chatSendFragment();      // a chat send is loading
    static QString onlineListFragment();    // an online list has loaded
    static QString loginPostFragment();     // a login is posted, by the menu or by hand
    QStringList magicPageFragments() const; // main-frame pages that may offer magic
    QString inventoryFragment() const;
    QString infoByLoginFragment() const; // checked before infoFragment(), which it contains
    QString infoFragment() const;

private:
    SiteSettings m_sites;
};
