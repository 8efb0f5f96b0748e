// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "login/CharacterRoster.h"
#include "settings/AutodocSettings.h"
#include "settings/BlowGeneratorSettings.h"
#include "settings/ChatFlooderSettings.h"
#include "settings/DisplaySettings.h"
#include "settings/OptionsRecord.h"
#include "settings/QuickMagicSettings.h"
#include "settings/TraySettings.h"

#include <QTest>

#include <functional>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

using ByteChanges = std::map<int, quint8>; // offset in the file's record: its new byte

struct SettingCase {
    const char *name;
    std::function<void(OptionsRecord &)> change;
    ByteChanges expected;
};

// Each feature's setting against the bytes the file keeps it in, from the record's documented
// offsets rather than from OptionsRecord's field names: a setting wired to its neighbour's
// field shows here.
const QList<SettingCase> &settingCases()
{
    static const QList<SettingCase> cases = {
        {"blow generator's place",
         [](OptionsRecord &r) {
             BlowGeneratorSettings(r).setPlace({-65, 300});
         },
         {{718, 0xBF}, {719, 0xFF}, {720, 0x2C}, {721, 0x01}}},
        {"minimize to tray",
         [](OptionsRecord &r) { TraySettings(r).setMinimizeToTray(true); },
         {{722, 1}}},
        {"trade rooms only off",
         [](OptionsRecord &r) { ChatFlooderSettings(r).setTradeRoomsOnly(false); },
         {{723, 0}}},
        {"quick magic off",
         [](OptionsRecord &r) { QuickMagicSettings(r).setEnabled(false); },
         {{724, 0}}},
        {"pictures off",
         [](OptionsRecord &r) { DisplaySettings(r).setPicturesOff(true); },
         {{725, 1}}},
        {"window bar on top",
         [](OptionsRecord &r) { DisplaySettings(r).setWindowBarOnTop(true); },
         {{726, 1}}},
        {"always full info",
         [](OptionsRecord &r) { DisplaySettings(r).setAlwaysFullInfo(true); },
         {{727, 1}}},
        {"autodoc filter",
         [](OptionsRecord &r) {
             AutodocSettings(r).setFilter({.grey = true,
                                           .dark = false,
                                           .neutral = true,
                                           .light = true,
                                           .minLevel = 3,
                                           .maxLevel = 99});
         },
         {{728, 1}, {730, 1}, {731, 1}, {732, 3}, {733, 99}}},
        {"autodoc levels held to a byte",
         [](OptionsRecord &r) { AutodocSettings(r).setFilter({.minLevel = -4, .maxLevel = 300}); },
         {{733, 255}}},
        {"restore password cut to fifteen",
         [](OptionsRecord &r) { TraySettings(r).setRestorePassword(u"abcdefghijklmnopq"_s); },
         {{1022, 15},
          {1023, 'a'},
          {1024, 'b'},
          {1025, 'c'},
          {1026, 'd'},
          {1027, 'e'},
          {1028, 'f'},
          {1029, 'g'},
          {1030, 'h'},
          {1031, 'i'},
          {1032, 'j'},
          {1033, 'k'},
          {1034, 'l'},
          {1035, 'm'},
          {1036, 'n'},
          {1037, 'o'}}},
    };
    return cases;
}

} // namespace

class TestFeatureSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testEachSettingWritesItsOwnBytes_data();
    void testEachSettingWritesItsOwnBytes();
    void testSettingsReadWhatTheyWrote();
    void testRosterHandsOutWholeCharacters();
};

void TestFeatureSettings::testEachSettingWritesItsOwnBytes_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < settingCases().size(); ++i)
        QTest::newRow(settingCases()[i].name) << i;
}

void TestFeatureSettings::testEachSettingWritesItsOwnBytes()
{
    QFETCH(int, index);
    const SettingCase &setting = settingCases()[index];
    OptionsRecord record = OptionsRecord::defaults();
    const QByteArray before = record.toBytes();
    setting.change(record);
    const QByteArray after = record.toBytes();

    ByteChanges changed;
    for (int offset = 0; offset < OptionsRecord::Size; ++offset) {
        if (before[offset] != after[offset])
            changed[offset] = quint8(after[offset]);
    }
    // A byte the setting writes with the value it already had shows no change.
    ByteChanges expected;
    for (const auto &[offset, value] : setting.expected) {
        if (quint8(before[offset]) != value)
            expected[offset] = value;
    }
    QCOMPARE(changed, expected);
}

void TestFeatureSettings::testSettingsReadWhatTheyWrote()
{
    OptionsRecord record = OptionsRecord::defaults();
    BlowGeneratorSettings(record).setPlace({560, -120});
    QCOMPARE(BlowGeneratorSettings(record).place(), QPoint(560, -120));

    TraySettings tray(record);
    tray.setMinimizeToTray(true);
    tray.setRestorePassword(u"тайна"_s);
    QVERIFY(tray.minimizeToTray());
    QCOMPARE(tray.restorePassword(), u"тайна"_s);

    DisplaySettings display(record);
    display.setPicturesOff(true);
    display.setAlwaysFullInfo(true);
    QVERIFY(display.picturesOff() && display.alwaysFullInfo() && !display.windowBarOnTop());

    AutodocSettings(record).setFilter({.dark = true, .minLevel = 7, .maxLevel = 8});
    const AutodocFilter filter = AutodocSettings(record).filter();
    QVERIFY(!filter.grey && filter.dark && !filter.neutral && !filter.light);
    QCOMPARE(filter.minLevel, 7);
    QCOMPARE(filter.maxLevel, 8);

    // The two switches that default to on.
    QVERIFY(QuickMagicSettings(record).enabled());
    QVERIFY(ChatFlooderSettings(record).tradeRoomsOnly());
}

void TestFeatureSettings::testRosterHandsOutWholeCharacters()
{
    OptionsRecord record = OptionsRecord::defaults();
    QVERIFY(CharacterRoster::add(record, u"Ann"_s, u"меч & щит"_s, u"mooncity"_s));
    QVERIFY(CharacterRoster::add(record, u"Bob"_s, u"b+b"_s, u"sandcity"_s));
    QCOMPARE(CharacterRoster::count(record), 2);

    const std::optional<StoredCharacter> bob = CharacterRoster::character(record, 1);
    QVERIFY(bob);
    QCOMPARE(bob->login, u"Bob"_s);
    QCOMPARE(bob->password, u"b+b"_s);
    QCOMPARE(bob->cityServer, u"sandcity"_s);

    for (int unused : {-1, 2, 5, 6, 100})
        QVERIFY2(!CharacterRoster::character(record, unused), qPrintable(QString::number(unused)));

    // A damaged count is held to the six slots the record has.
    record.CharacterCount = 200;
    QCOMPARE(CharacterRoster::count(record), OptionsRecord::MaxCharacters);
    QVERIFY(CharacterRoster::character(record, 5));
    QVERIFY(!CharacterRoster::character(record, 6));
}

QTEST_GUILESS_MAIN(TestFeatureSettings)
#include "TestFeatureSettings.moc"
