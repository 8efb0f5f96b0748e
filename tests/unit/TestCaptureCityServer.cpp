// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/CaptureCityServer.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestCaptureCityServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testCapture_data();
    void testCapture();
};

void TestCaptureCityServer::testCapture_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("city");

    QTest::newRow("frame page") << u"http://capital.localhost:18080/frames/right.html"_s
                                << u"capital"_s;
    QTest::newRow("letter case kept")
        << u"http://MoonCity.game.test/frames/right.html"_s << u"MoonCity"_s;
    QTest::newRow("host without a dot: up to the dot of .html")
        << u"http://localhost:18080/frames/right.html"_s << u"localhost:18080/frames/right"_s;
    QTest::newRow("no dot at all: the rest") << u"http://capital"_s << u"capital"_s;
    QTest::newRow("eight characters") << u"http://c"_s << u"c"_s;
    QTest::newRow("seven characters") << u"http://"_s << QString();
    QTest::newRow("shorter") << u"http"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("dot right after the scheme")
        << u"http://.localhost/frames/right.html"_s << QString();
    QTest::newRow("scheme not checked: from the 8th character")
        << u"https://sandcity.game.test/frames/right.html"_s << u"/sandcity"_s;
}

void TestCaptureCityServer::testCapture()
{
    QFETCH(QString, url);
    QFETCH(QString, city);
    QCOMPARE(captureCityServer(url), city);
}

QTEST_GUILESS_MAIN(TestCaptureCityServer)
#include "TestCaptureCityServer.moc"
