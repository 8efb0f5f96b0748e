// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/GameEndpoints.h"
#include "login/LoginRequest.h"
#include "support/FakeBrowser.h"
#include "support/FakeWeb.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestLoginRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testPostsTheLoginForm_data();
    void testPostsTheLoginForm();
};

void TestLoginRequest::testPostsTheLoginForm_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("plain") << u"Ann"_s << u"ann1"_s << u"capital"_s
                           << u"http://capital.localhost:18080/enter.pl"_s
                           << QByteArray("login=Ann&psw=ann1");
    // The slot's own city, whatever city the browser shows.
    QTest::newRow("delimiters and cyrillic, another city")
        << u"Воин"_s << u"a&b+c %d"_s << u"sandcity"_s
        << u"http://sandcity.localhost:18080/enter.pl"_s
        << QByteArray("login=%C2%EE%E8%ED&psw=a%26b%2Bc%20%25d");
}

// One POST to the city's enter.pl with the form-encoded body and its content type; nothing
// else is asked of the browser.
void TestLoginRequest::testPostsTheLoginForm()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, city);
    QFETCH(QString, url);
    QFETCH(QByteArray, body);

    FakeWeb web;
    FakeBrowser gameBrowser(&web);
    const GameEndpoints endpoints{SiteSettings()};
    sendLoginRequest(gameBrowser, endpoints, login, password, city);
    QCOMPARE(gameBrowser.calls(),
             QStringList{u"navigatePost "_s + url + u' ' + QString::fromLatin1(body)});

    gameBrowser.flush();
    const QList<FakeRequest> requests = web.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QByteArray("POST"));
    QCOMPARE(requests[0].url, url);
    QCOMPARE(requests[0].body, body);
    const HttpHeaders headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    QCOMPARE(requests[0].headers, headers);
    QCOMPARE(gameBrowser.calls().size(), 1);
}

QTEST_GUILESS_MAIN(TestLoginRequest)
#include "TestLoginRequest.moc"
