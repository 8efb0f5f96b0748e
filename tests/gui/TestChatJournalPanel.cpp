// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/ChatJournal.h"
#include "chatjournal/ChatJournalPanel.h"
#include "chatjournal/JournalResultsModel.h"
#include "chatjournal/JournalStore.h"
#include "support/EventLoopWait.h"
#include "support/FindControl.h"
#include "support/TestFiles.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCity = u"capital"_s;
const QString kCharacter = u"Ann"_s; // the player's character, who sees these lines

JournalLine publicLine(const QString &sender, const QString &text, const QDateTime &time)
{
    JournalLine line;
    line.time = time;
    line.text = text;
    line.character = kCharacter;
    line.city = kCity;
    line.sender = sender;
    return line;
}

JournalLine privateLine(const QString &sender, const QString &recipient, const QString &text,
                        const QDateTime &time)
{
    JournalLine line = publicLine(sender, text, time);
    line.isPrivate = true;
    line.recipient = recipient;
    return line;
}

// A time in the past, a second apart for every `step`, so that the lines keep their order.
QDateTime earlier(int step)
{
    static const QDateTime base = QDateTime::currentDateTime().addSecs(-100000);
    return base.addSecs(step);
}

} // namespace

// The journal's panel over a journal in a temporary directory.
class TestChatJournalPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testNewestFirst();
    void testSearchWhileTheJournalOpens();
    void testFilters_data();
    void testFilters();
    void testTextFieldsSearchOnEnter();
    void testDayFilter();
    void testLazyPaging_data();
    void testLazyPaging();
    void testViewReadsNextPageAtTheEnd();
    void testPlainText();
    void testMatchesMarked();
    void testNickCellOpensInformation();
    void testExportWritesEveryResult();
    void testExportFailure();
    void testExportIsOwnerOnly_data();
    void testExportIsOwnerOnly();
    void testClearAsks();
    void testSettings();
    void testTabOrderAndNames();
    void testCloseHides();

private:
    template <typename Control>
    Control *control(const QString &name) const
    {
        return findControl<Control>(m_panel, name);
    }
    QLineEdit *searchBox() const { return control<QLineEdit>(u"journalSearch"_s); }
    QTableView *results() const { return control<QTableView>(u"journalResults"_s); }
    JournalResultsModel *model() const
    {
        return static_cast<JournalResultsModel *>(results()->model());
    }
    QString status() const { return control<QLabel>(u"journalStatus"_s)->text(); }
    void record(const QList<JournalLine> &lines);
    void search(const QString &words);
    // The "Строка" cells, top to bottom.
    QStringList textsShown() const;
    QString cell(int row, int column) const
    {
        return model()->index(row, column).data().toString();
    }
    QString file(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ChatJournal> m_journal;
    JournalSettings m_settings;
    std::unique_ptr<QWidget> m_window;
    ChatJournalPanel *m_panel = nullptr;
};

void TestChatJournalPanel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_journal = std::make_unique<ChatJournal>(file(u"chat.sqlite"_s));
    QVERIFY(m_journal->open(0));
    m_settings = JournalSettings();
    // The panel lies in the main window's client area, which is never smaller than this.
    m_window = std::make_unique<QWidget>();
    m_window->resize(710, 470);
    m_panel = new ChatJournalPanel(*m_journal, m_settings, m_window.get());
    m_panel->show();
    m_window->show();
}

void TestChatJournalPanel::cleanup()
{
    m_window.reset();
    m_journal.reset();
    m_dir.reset();
}

void TestChatJournalPanel::record(const QList<JournalLine> &lines)
{
    for (const JournalLine &line : lines)
        m_journal->record(line);
    m_journal->flush();
}

void TestChatJournalPanel::search(const QString &words)
{
    searchBox()->setText(words);
    QTest::keyClick(searchBox(), Qt::Key_Return);
}

QStringList TestChatJournalPanel::textsShown() const
{
    QStringList texts;
    for (int row = 0; row < model()->rowCount(); ++row)
        texts.append(cell(row, JournalResultsModel::TextColumn));
    return texts;
}

void TestChatJournalPanel::testNewestFirst()
{
    const QDateTime first(QDate(2026, 3, 1), QTime(9, 5, 7, 250));
    record({publicLine(u"Ann"_s, u"Ann: первая"_s, first),
            privateLine(u"Борис"_s, u"Ann"_s, u"[Борис] private [Ann] вторая"_s, first.addSecs(1)),
            publicLine(QString(), u"Бой начался"_s, first.addSecs(2))});
    m_panel->refresh();
    QCOMPARE(textsShown(),
             QStringList({u"Бой начался"_s, u"[Борис] private [Ann] вторая"_s, u"Ann: первая"_s}));
    QCOMPARE(status(), u"Найдено строк: 3"_s);
    QCOMPARE(control<QLabel>(u"journalStatus"_s)->accessibleDescription(), status());

    // Local time to the second; the city; the sender, in brackets on a private line as the
    // chat shows it; nothing for the game's own line.
    QCOMPARE(cell(2, JournalResultsModel::TimeColumn), u"01.03.2026 09:05:07"_s);
    QCOMPARE(cell(2, JournalResultsModel::CityColumn), kCity);
    QCOMPARE(cell(2, JournalResultsModel::NickColumn), u"Ann"_s);
    QCOMPARE(cell(1, JournalResultsModel::NickColumn), u"[Борис]"_s);
    QCOMPARE(cell(0, JournalResultsModel::NickColumn), QString());
    const QStringList headers = {u"Время"_s, u"Город"_s, u"Ник"_s, u"Строка"_s};
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(model()->headerData(column, Qt::Horizontal).toString(), headers[column]);

    // A line written since shows at the next refresh, on top.
    record({publicLine(u"Clara"_s, u"Clara: третья"_s, first.addSecs(3))});
    QCOMPARE(model()->rowCount(), 3);
    m_panel->refresh();
    QCOMPARE(textsShown().value(0), u"Clara: третья"_s);
}

void TestChatJournalPanel::testSearchWhileTheJournalOpens()
{
    const QString path = file(u"открывается.sqlite"_s);
    {
        JournalStore store(path);
        QVERIFY(store.open().ok());
        QList<JournalLine> lines{publicLine(u"Ann"_s, u"Ann: уже была"_s, earlier(0))};
        QVERIFY(store.insert(lines).ok());
    }
    // The panel over a journal that is still opening.
    m_window.reset();
    m_journal = std::make_unique<ChatJournal>(path);
    m_window = std::make_unique<QWidget>();
    m_window->resize(710, 470);
    m_panel = new ChatJournalPanel(*m_journal, m_settings, m_window.get());
    m_panel->show();
    m_window->show();
    m_journal->startOpening(0);

    m_panel->refresh();
    QCOMPARE(model()->rowCount(), 0);
    QVERIFY2(status().contains(u"открывается"_s), qPrintable(status()));
    const QString exported = file(u"экспорт.txt"_s);
    m_panel->setSavePathChooser([exported] { return exported; });
    QTest::mouseClick(control<QPushButton>(u"journalExport"_s), Qt::LeftButton);
    QVERIFY2(status().startsWith(u"Экспорт не выполнен"_s), qPrintable(status()));
    QVERIFY2(status().contains(u"открывается"_s), qPrintable(status()));
    QVERIFY(!QFileInfo::exists(exported));

    // Once open, the search runs by itself.
    QVERIFY(waitUntil([this] { return model()->rowCount() == 1; }));
    QCOMPARE(textsShown(), QStringList{u"Ann: уже была"_s});
    QCOMPARE(status(), u"Найдено строк: 1"_s);
}

void TestChatJournalPanel::testFilters_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("privateOnly");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QStringList>("expected");

    const QString hello = u"Ann: привет всем"_s;
    const QString toAnn = u"[Борис] private [Ann] как дела"_s;
    const QString fromAnn = u"[Ann] private [Борис] private [Clara] продаю меч"_s;
    const QString clara = u"Clara: продаю щит"_s;
    const QString game = u"Внимание! Бой начался"_s;
    const QString borisych = u"Борисыч: привет"_s;

    QTest::newRow("everything") << QString() << false << QString()
                                << QStringList({borisych, game, clara, fromAnn, toAnn, hello});
    QTest::newRow("private only") << QString() << true << QString()
                                  << QStringList({fromAnn, toAnn});
    QTest::newRow("Cyrillic nick in another case: sender and recipient")
        << QString() << false << u"бОРИС"_s << QStringList({fromAnn, toAnn});
    QTest::newRow("nick among several recipients")
        << QString() << false << u"clara"_s << QStringList({clara, fromAnn});
    QTest::newRow("private lines of a nick")
        << QString() << true << u"Clara"_s << QStringList({fromAnn});
    QTest::newRow("a word") << u"продаю"_s << false << QString() << QStringList({clara, fromAnn});
    QTest::newRow("a phrase") << u"\"как дела\""_s << false << QString() << QStringList({toAnn});
    QTest::newRow("a word and a nick") << u"привет"_s << false << u"ann"_s << QStringList({hello});
    QTest::newRow("nothing found") << u"пока"_s << false << QString() << QStringList();
}

void TestChatJournalPanel::testFilters()
{
    QFETCH(QString, words);
    QFETCH(bool, privateOnly);
    QFETCH(QString, nick);
    QFETCH(QStringList, expected);
    record({publicLine(u"Ann"_s, u"Ann: привет всем"_s, earlier(0)),
            privateLine(u"Борис"_s, u"Ann"_s, u"[Борис] private [Ann] как дела"_s, earlier(1)),
            privateLine(u"Ann"_s, u"Борис, Clara"_s,
                        u"[Ann] private [Борис] private [Clara] продаю меч"_s, earlier(2)),
            publicLine(u"Clara"_s, u"Clara: продаю щит"_s, earlier(3)),
            publicLine(QString(), u"Внимание! Бой начался"_s, earlier(4)),
            publicLine(u"Борисыч"_s, u"Борисыч: привет"_s, earlier(5))});

    control<QCheckBox>(u"journalPrivateOnly"_s)->setChecked(privateOnly);
    control<QLineEdit>(u"journalNick"_s)->setText(nick);
    search(words);
    QCOMPARE(textsShown(), expected);
    QCOMPARE(status(), expected.isEmpty() ? u"Ничего не найдено"_s
                                          : u"Найдено строк: %1"_s.arg(expected.size()));
}

void TestChatJournalPanel::testTextFieldsSearchOnEnter()
{
    record({publicLine(u"Ann"_s, u"Ann: меч"_s, earlier(0)),
            publicLine(u"Bob"_s, u"Bob: щит"_s, earlier(1))});
    m_panel->refresh();
    QCOMPARE(model()->rowCount(), 2);

    // Typing alone searches nothing; Enter or "Найти" does.
    searchBox()->setText(u"щит"_s);
    QCOMPARE(model()->rowCount(), 2);
    QTest::keyClick(searchBox(), Qt::Key_Enter); // the keypad's
    QCOMPARE(textsShown(), QStringList({u"Bob: щит"_s}));

    searchBox()->clear();
    auto *nick = control<QLineEdit>(u"journalNick"_s);
    nick->setText(u"ann"_s);
    QCOMPARE(textsShown(), QStringList({u"Bob: щит"_s}));
    QTest::mouseClick(control<QPushButton>(u"journalFind"_s), Qt::LeftButton);
    QCOMPARE(textsShown(), QStringList({u"Ann: меч"_s}));
    nick->setText(u"bob"_s);
    QTest::keyClick(nick, Qt::Key_Return);
    QCOMPARE(textsShown(), QStringList({u"Bob: щит"_s}));
}

void TestChatJournalPanel::testDayFilter()
{
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);
    record({publicLine(u"Ann"_s, u"давно"_s, QDateTime(today.addDays(-3), QTime(12, 0))),
            publicLine(u"Ann"_s, u"вчера с утра"_s, QDateTime(yesterday, QTime(0, 0))),
            publicLine(u"Ann"_s, u"вчера в полночь"_s, QDateTime(yesterday, QTime(23, 59, 59))),
            publicLine(u"Ann"_s, u"сегодня"_s, QDateTime(today, QTime(0, 0)))});
    m_panel->refresh();
    QCOMPARE(model()->rowCount(), 4);

    auto *fromDay = control<QCheckBox>(u"journalFromDay"_s);
    auto *fromDate = control<QDateEdit>(u"journalFromDate"_s);
    auto *toDay = control<QCheckBox>(u"journalToDay"_s);
    auto *toDate = control<QDateEdit>(u"journalToDate"_s);
    QVERIFY(!fromDay->isChecked() && !toDay->isChecked());
    QVERIFY(!fromDate->isEnabled() && !toDate->isEnabled());
    QVERIFY(fromDate->calendarPopup());

    // A date of an unticked day filters nothing.
    fromDate->setDate(yesterday);
    QCOMPARE(model()->rowCount(), 4);
    fromDay->setChecked(true);
    QVERIFY(fromDate->isEnabled());
    QCOMPARE(textsShown(), QStringList({u"сегодня"_s, u"вчера в полночь"_s, u"вчера с утра"_s}));

    // The last day is in, to its last second.
    toDate->setDate(yesterday);
    toDay->setChecked(true);
    QCOMPARE(textsShown(), QStringList({u"вчера в полночь"_s, u"вчера с утра"_s}));

    // A changed date searches again at once.
    fromDate->setDate(today.addDays(-3));
    QCOMPARE(textsShown(), QStringList({u"вчера в полночь"_s, u"вчера с утра"_s, u"давно"_s}));
    toDate->setDate(today.addDays(-2));
    QCOMPARE(textsShown(), QStringList({u"давно"_s}));

    fromDay->setChecked(false);
    toDay->setChecked(false);
    QVERIFY(!fromDate->isEnabled() && !toDate->isEnabled());
    QCOMPARE(model()->rowCount(), 4);
}

void TestChatJournalPanel::testLazyPaging_data()
{
    QTest::addColumn<int>("matching");
    QTest::addColumn<QList<int>>("pages"); // the rows held after each read

    QTest::newRow("a page exactly") << 200 << QList<int>{200};
    QTest::newRow("one more than a page") << 201 << QList<int>{200, 201};
    QTest::newRow("two pages and a half") << 450 << QList<int>{200, 400, 450};
}

void TestChatJournalPanel::testLazyPaging()
{
    QFETCH(int, matching);
    QFETCH(QList<int>, pages);
    QList<JournalLine> lines;
    for (int i = 0; i < matching; ++i) {
        lines.append(publicLine(u"Ann"_s, u"слово %1"_s.arg(i), earlier(2 * i)));
        lines.append(publicLine(u"Ann"_s, u"другое %1"_s.arg(i), earlier(2 * i + 1)));
    }
    record(lines);
    search(u"слово"_s);

    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0)
            model()->fetchMore({});
        const int rows = pages[page];
        QCOMPARE(model()->rowCount(), rows);
        const bool last = page == pages.size() - 1;
        QCOMPARE(model()->canFetchMore({}), !last);
        QCOMPARE(status(),
                 last ? u"Найдено строк: %1"_s.arg(rows) : u"Показаны первые %1 строк"_s.arg(rows));
    }
    // Every matching line once, newest first.
    for (int row = 0; row < matching; ++row)
        QCOMPARE(cell(row, JournalResultsModel::TextColumn), u"слово %1"_s.arg(matching - 1 - row));
    model()->fetchMore({});
    QCOMPARE(model()->rowCount(), matching);
}

void TestChatJournalPanel::testViewReadsNextPageAtTheEnd()
{
    QList<JournalLine> lines;
    for (int i = 0; i < 450; ++i)
        lines.append(publicLine(u"Ann"_s, u"строка %1"_s.arg(i), earlier(i)));
    record(lines);
    m_panel->refresh();
    QCOMPARE(model()->rowCount(), 200);
    results()->scrollToBottom();
    QCoreApplication::processEvents();
    QCOMPARE(model()->rowCount(), 400);
    QCOMPARE(status(), u"Показаны первые 400 строк"_s);
}

void TestChatJournalPanel::testPlainText()
{
    const QString text = u"<b>жирный</b>\r\nвторая\tстрока\u0001конец\u2028"_s;
    record({publicLine(u"<i>Ann</i>"_s, text, earlier(0)),
            publicLine(u"Ann"_s, u"длинная "_s.repeated(200), earlier(1))});
    m_panel->refresh();

    // Markup stays text; a line break or a control character is a blank in the cell only.
    QCOMPARE(cell(1, JournalResultsModel::TextColumn), u"<b>жирный</b>  вторая строка конец "_s);
    QCOMPARE(cell(1, JournalResultsModel::NickColumn), u"<i>Ann</i>"_s);
    QCOMPARE(model()->line(1).text, text);

    // A tooltip would read markup as rich text: the text goes in escaped.
    const QString tip =
        model()->index(1, JournalResultsModel::TextColumn).data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(u"&lt;b&gt;жирный&lt;/b&gt;"_s), qPrintable(tip));
    QVERIFY(!tip.contains(u"<b>"_s));
    // A long line's tooltip shows its start.
    const QString longTip =
        model()->index(0, JournalResultsModel::TextColumn).data(Qt::ToolTipRole).toString();
    QVERIFY(longTip.contains(u"длинная длинная"_s));
    QVERIFY2(longTip.size() < 400, qPrintable(longTip));
    QVERIFY(longTip.contains(u'…'));
    QVERIFY(!model()->index(0, JournalResultsModel::NickColumn).data(Qt::ToolTipRole).isValid());
}

void TestChatJournalPanel::testMatchesMarked()
{
    record({publicLine(u"Ann"_s, u"Ann: продаю меч и щит"_s, earlier(0))});
    QPalette palette = results()->palette();
    const QColor mark(255, 0, 255);
    palette.setColor(QPalette::Highlight, mark);
    results()->setPalette(palette);
    auto markedPixels = [this, &mark](int column) {
        QCoreApplication::processEvents();
        const QRect cellRect = results()->visualRect(model()->index(0, column));
        const QImage image = results()->viewport()->grab(cellRect).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == mark ? 1 : 0;
        }
        return count;
    };

    search(u"МЕЧ"_s);
    QCOMPARE(model()->rowCount(), 1);
    QVERIFY(results()->selectionModel()->selectedIndexes().isEmpty());
    const int marked = markedPixels(JournalResultsModel::TextColumn);
    QVERIFY(marked > 0);
    QCOMPARE(markedPixels(JournalResultsModel::NickColumn), 0);

    // Two words mark more than one.
    search(u"меч щит"_s);
    QVERIFY(markedPixels(JournalResultsModel::TextColumn) > marked);
    search(QString());
    QCOMPARE(markedPixels(JournalResultsModel::TextColumn), 0);
}

void TestChatJournalPanel::testNickCellOpensInformation()
{
    record({publicLine(QString(), u"Бой начался"_s, earlier(0)),
            privateLine(u"Борис"_s, u"Ann"_s, u"[Борис] private [Ann] как дела"_s, earlier(1))});
    m_panel->refresh();
    QCoreApplication::processEvents();
    QSignalSpy asked(m_panel, &ChatJournalPanel::infoRequested);
    auto doubleClick = [this](int row, int column) {
        const QRect at = results()->visualRect(model()->index(row, column));
        QVERIFY(!at.isEmpty());
        // A real double click: the first click, then the second that Qt reports as double.
        QTest::mouseClick(results()->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(results()->viewport(), Qt::LeftButton, {}, at.center());
    };

    doubleClick(0, JournalResultsModel::TextColumn);
    doubleClick(0, JournalResultsModel::TimeColumn);
    QCOMPARE(asked.count(), 0);
    // The cell shows "[Борис]"; the nick asked for is the bare one.
    doubleClick(0, JournalResultsModel::NickColumn);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.takeFirst().value(0).toString(), u"Борис"_s);
    doubleClick(1, JournalResultsModel::NickColumn); // the game's line has no nick
    QCOMPARE(asked.count(), 0);

    // From the keyboard: arrows to the nick cell, then Enter.
    results()->setFocus();
    results()->setCurrentIndex(model()->index(0, JournalResultsModel::TimeColumn));
    QTest::keyClick(results(), Qt::Key_Return);
    QCOMPARE(asked.count(), 0);
    QTest::keyClick(results(), Qt::Key_Right);
    QTest::keyClick(results(), Qt::Key_Right);
    QCOMPARE(results()->currentIndex().column(), int(JournalResultsModel::NickColumn));
    QTest::keyClick(results(), Qt::Key_Return);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.takeFirst().value(0).toString(), u"Борис"_s);
    QTest::keyClick(results(), Qt::Key_Right);
    QTest::keyClick(results(), Qt::Key_Enter);
    QCOMPARE(asked.count(), 0);
}

void TestChatJournalPanel::testExportWritesEveryResult()
{
    QList<JournalLine> lines;
    for (int i = 0; i < 250; ++i)
        lines.append(publicLine(u"Ann"_s, u"строка %1"_s.arg(i), earlier(i)));
    lines.append(publicLine(u"Ann"_s, u"другое"_s, earlier(250)));
    JournalLine broken = publicLine(u"Ann"_s, u"первая\r\nвторая\tтретья строка\u0001"_s,
                                    QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7)));
    broken.city = u"sand\tcity"_s;
    lines.append(broken);
    record(lines);
    search(u"строка"_s);
    QCOMPARE(model()->rowCount(), 200); // one page held, all written

    const QString path = file(u"экспорт.txt"_s);
    TestFiles::writeAll(path, "an older export");
    m_panel->setSavePathChooser([path] { return path; });
    QTest::mouseClick(control<QPushButton>(u"journalExport"_s), Qt::LeftButton);
    QCOMPARE(status(), u"Записано строк: 251 в %1"_s.arg(QDir::toNativeSeparators(path)));

    const QByteArray bytes = TestFiles::readAll(path);
    QVERIFY(bytes.endsWith('\n'));
    const QStringList written = QString::fromUtf8(bytes.chopped(1)).split(u'\n');
    QCOMPARE(written.size(), 251);
    QCOMPARE(written[0], u"01.03.2026 09:05:07\tsand city\tпервая  вторая третья строка "_s);
    QCOMPARE(written[1],
             earlier(249).toString(u"dd.MM.yyyy HH:mm:ss"_s) + u"\tcapital\tстрока 249"_s);
    QCOMPARE(written[250],
             earlier(0).toString(u"dd.MM.yyyy HH:mm:ss"_s) + u"\tcapital\tстрока 0"_s);
    static const QRegularExpression format(
        u"^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\t[^\\t]*\\t[^\\t\\r\\n]*$"_s);
    for (const QString &line : written)
        QVERIFY2(format.match(line).hasMatch(), qPrintable(line));
}

void TestChatJournalPanel::testExportFailure()
{
    record({publicLine(u"Ann"_s, u"Ann: "_s + u"слово "_s.repeated(100), earlier(0))});
    m_panel->refresh();
    const QString before = status();

    // Nothing chosen: nothing written, nothing said.
    m_panel->setSavePathChooser([] { return QString(); });
    QTest::mouseClick(control<QPushButton>(u"journalExport"_s), Qt::LeftButton);
    QCOMPARE(status(), before);

    const QString missing = file(u"нет/такого/экспорт.txt"_s);
    m_panel->setSavePathChooser([missing] { return missing; });
    QTest::mouseClick(control<QPushButton>(u"journalExport"_s), Qt::LeftButton);
    QVERIFY2(status().startsWith(u"Экспорт не выполнен"_s), qPrintable(status()));
    QVERIFY2(status().contains(QDir::toNativeSeparators(missing)), qPrintable(status()));
    QVERIFY(!QFileInfo::exists(file(u"нет"_s)));

    // A write cut short, as on a full disk, leaves the old file whole.
    const QString path = file(u"экспорт.txt"_s);
    TestFiles::writeAll(path, "an older export");
    m_panel->setSavePathChooser([path] { return path; });
    {
        TestFiles::FileSizeLimit limit(100); // the line needs more
        if (!limit.active())
            QSKIP("no file size limit on this system");
        QTest::mouseClick(control<QPushButton>(u"journalExport"_s), Qt::LeftButton);
    }
    QVERIFY2(status().startsWith(u"Экспорт не выполнен"_s), qPrintable(status()));
    QCOMPARE(TestFiles::readAll(path), QByteArray("an older export"));
    QCOMPARE(QDir(m_dir->path()).entryList({u"экспорт*"_s}, QDir::Files).size(), 1);
}

void TestChatJournalPanel::testExportIsOwnerOnly_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("permissions"); // QFileDevice::Permissions of the file there before

    constexpr auto ownerRw = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadUser | QFileDevice::WriteUser;
    QTest::newRow("a new file") << false << 0;
    QTest::newRow("an export readable by all, overwritten")
        << true << int(ownerRw | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QTest::newRow("an export others may write, overwritten")
        << true
        << int(ownerRw | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
               QFileDevice::WriteOther);
}

void TestChatJournalPanel::testExportIsOwnerOnly()
{
#ifndef Q_OS_UNIX
    QSKIP("permission bits are a Unix matter");
#endif
    QFETCH(bool, existing);
    QFETCH(int, permissions);
    // The export holds private lines, as the journal itself does.
    record({privateLine(u"Борис"_s, u"Ann"_s, u"[Борис] private [Ann] тайна"_s, earlier(0))});
    m_panel->refresh();
    const QString path = file(u"экспорт.txt"_s);
    if (existing) {
        TestFiles::writeAll(path, "an older export");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(permissions)));
        QVERIFY(TestFiles::modeBits(path) != 0600);
    }
    m_panel->setSavePathChooser([path] { return path; });
    QTest::mouseClick(control<QPushButton>(u"journalExport"_s), Qt::LeftButton);
    QCOMPARE(status(), u"Записано строк: 1 в %1"_s.arg(QDir::toNativeSeparators(path)));
    QVERIFY(TestFiles::readAll(path).contains("тайна"));
    QCOMPARE(TestFiles::modeBits(path), 0600);
}

void TestChatJournalPanel::testClearAsks()
{
    record({publicLine(u"Ann"_s, u"Ann: раз"_s, earlier(0)),
            publicLine(u"Ann"_s, u"Ann: два"_s, earlier(1))});
    m_panel->refresh();
    int asked = 0;
    bool answer = false;
    m_panel->setClearConfirmation([&asked, &answer] {
        ++asked;
        return answer;
    });
    auto *clear = control<QPushButton>(u"journalClear"_s);

    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(model()->rowCount(), 2);
    m_panel->refresh();
    QCOMPARE(model()->rowCount(), 2);

    answer = true;
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(asked, 2);
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(status(), u"Журнал очищен"_s);
    m_panel->refresh();
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(status(), u"Ничего не найдено"_s);
}

void TestChatJournalPanel::testSettings()
{
    auto *enabled = control<QCheckBox>(u"journalEnabled"_s);
    auto *retention = control<QSpinBox>(u"journalRetention"_s);
    auto *notices = control<QCheckBox>(u"journalNotices"_s);
    QSignalSpy changed(m_panel, &ChatJournalPanel::settingsChanged);

    m_settings = {false, 30, false};
    m_panel->showSettings();
    QVERIFY(!enabled->isChecked());
    QCOMPARE(retention->value(), 30);
    QVERIFY(!notices->isChecked());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(retention->minimum(), 0);
    QCOMPARE(retention->maximum(), 3650);

    // As a screen reader changes them: no click.
    enabled->setChecked(true);
    QVERIFY(m_settings.enabled);
    QCOMPARE(changed.count(), 1);
    retention->setValue(0);
    QCOMPARE(m_settings.retentionDays, 0);
    QCOMPARE(retention->text(), u"всегда"_s);
    QCOMPARE(changed.count(), 2);
    notices->setChecked(true);
    QVERIFY(m_settings.notices);
    QCOMPARE(changed.count(), 3);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(enabled);
    QVERIFY(box && box->actionInterface());
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!m_settings.enabled);
    QCOMPARE(changed.count(), 4);
    QTest::keyClick(retention, Qt::Key_Up);
    QCOMPARE(m_settings.retentionDays, 1);
    QCOMPARE(changed.count(), 5);

    m_settings = JournalSettings();
    m_panel->showSettings();
    QVERIFY(enabled->isChecked() && notices->isChecked());
    QCOMPARE(retention->value(), 90);
    QCOMPARE(changed.count(), 5);
}

void TestChatJournalPanel::testTabOrderAndNames()
{
    QCOMPARE(QAccessible::queryAccessibleInterface(m_panel)->text(QAccessible::Name),
             u"Журнал чата"_s);
    QCOMPARE(control<QLabel>(u"chatJournalCaption"_s)->text(), u"Журнал чата"_s);
    QCOMPARE(searchBox()->placeholderText(), u"слова, \"фраза\" или ник"_s);

    // The dates join the order once their days are ticked.
    control<QCheckBox>(u"journalFromDay"_s)->setChecked(true);
    control<QCheckBox>(u"journalToDay"_s)->setChecked(true);
    const QList<std::pair<QString, QString>> expected = {
        {u"journalSearch"_s, u"Поиск"_s},
        {u"journalFind"_s, u"Найти"_s},
        {u"journalPrivateOnly"_s, u"Только приватные"_s},
        {u"journalNick"_s, u"Ник"_s},
        {u"journalFromDay"_s, u"С дня"_s},
        {u"journalFromDate"_s, u"Первый день поиска"_s},
        {u"journalToDay"_s, u"По какой день"_s},
        {u"journalToDate"_s, u"Последний день поиска"_s},
        {u"journalResults"_s, u"Найденные строки"_s},
        {u"journalEnabled"_s, u"Вести журнал"_s},
        {u"journalRetention"_s, u"Хранить дней"_s},
        {u"journalNotices"_s, u"Уведомлять о приватных"_s},
        {u"journalExport"_s, u"Экспорт"_s},
        {u"journalClear"_s, u"Очистить журнал"_s},
        {u"journalClose"_s, u"Закрыть"_s},
        {u"journalSearch"_s, u"Поиск"_s}, // and round again
    };
    searchBox()->setFocus();
    for (const auto &[name, spoken] : expected) {
        QWidget *focused = m_window->focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), name);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(focused);
        QVERIFY2(accessible, qPrintable(name));
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
        QTest::keyClick(focused, Qt::Key_Tab);
        // Tab steps through a date's day, month and year before it leaves, as Qt's date edits do.
        for (int section = 1; section < 3 && m_window->focusWidget() == focused; ++section) {
            QVERIFY(qobject_cast<QDateEdit *>(focused));
            QTest::keyClick(focused, Qt::Key_Tab);
        }
    }

    QAccessibleInterface *statusLabel =
        QAccessible::queryAccessibleInterface(control<QLabel>(u"journalStatus"_s));
    QCOMPARE(statusLabel->text(QAccessible::Name), u"Состояние поиска"_s);
    QCOMPARE(control<QLabel>(u"journalStatus"_s)->textFormat(), Qt::PlainText);
    QCOMPARE(control<QWidget>(u"journalSettings"_s)->property("title").toString(), u"Настройки"_s);
}

void TestChatJournalPanel::testCloseHides()
{
    QVERIFY(m_panel->isVisible());
    QTest::mouseClick(control<QPushButton>(u"journalClose"_s), Qt::LeftButton);
    QVERIFY(m_panel->isHidden());
}

QTEST_MAIN(TestChatJournalPanel)
#include "TestChatJournalPanel.moc"
