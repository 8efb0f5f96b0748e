// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A page's own dialogs as the program shows them: in Russian, the page's text as written, over
// the page's window; and none while the program waits in the tray.
#include "app/PageDialogBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPageText = u"<b>Bob</b> & Ann\nвторая строка"_s;

// What a shown dialog was like, and the button that answered it.
struct Seen {
    bool shown = false;
    QString title;
    QString text;
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QStringList buttons;
    bool plain = false;
};

} // namespace

class TestPageDialogBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void testAlert();
    void testConfirm_data();
    void testConfirm();
    void testPrompt_data();
    void testPrompt();
    void testHiddenBrowserAsksOverTheMainWindow();
    void testNothingShowsInTheTray();

private:
    // Once the dialog is up, notes what it is like and presses `button` ("Esc" for the key),
    // typing `typed` into a prompt first.
    void answerWith(const QString &button, const QString &typed = QString());

    std::unique_ptr<QWidget> m_mainWindow;
    std::unique_ptr<QWidget> m_pageWindow;
    bool m_inTray = false;
    std::unique_ptr<PageDialogBoxes> m_dialogs;
    Seen m_seen;
};

void TestPageDialogBoxes::init()
{
    m_mainWindow = std::make_unique<QWidget>();
    m_pageWindow = std::make_unique<QWidget>();
    m_mainWindow->show();
    m_pageWindow->show();
    m_inTray = false;
    m_dialogs = std::make_unique<PageDialogBoxes>([this] { return m_inTray; }, m_mainWindow.get());
    m_seen = {};
}

void TestPageDialogBoxes::cleanup()
{
    m_dialogs.reset();
    m_pageWindow.reset();
    m_mainWindow.reset();
}

void TestPageDialogBoxes::answerWith(const QString &button, const QString &typed)
{
    QTimer::singleShot(0, this, [this, button, typed] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            answerWith(button, typed); // not up yet
            return;
        }
        m_seen.shown = true;
        m_seen.title = dialog->windowTitle();
        m_seen.parent = dialog->parentWidget();
        m_seen.modality = dialog->windowModality();
        for (const QPushButton *shown : dialog->findChildren<QPushButton *>())
            m_seen.buttons.append(shown->text());
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            m_seen.text = box->text();
            m_seen.plain = box->textFormat() == Qt::PlainText;
        } else if (auto *question = dialog->findChild<QLabel *>()) {
            m_seen.text = question->text();
            m_seen.plain = question->textFormat() == Qt::PlainText;
        }
        if (!typed.isNull()) {
            auto *answer = dialog->findChild<QLineEdit *>(u"pageDialogAnswer"_s);
            answer->selectAll();
            QTest::keyClick(answer, Qt::Key_Delete);
            QTest::keyClicks(answer, typed);
        }
        if (button == u"Esc"_s)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->findChild<QPushButton *>(button)->click();
    });
}

void TestPageDialogBoxes::testAlert()
{
    answerWith(u"pageDialogOk"_s);
    m_dialogs->alert(m_pageWindow.get(), u"capital.localhost"_s, kPageText);
    QVERIFY(m_seen.shown);
    QCOMPARE(m_seen.title, u"Страница capital.localhost сообщает"_s);
    QCOMPARE(m_seen.text, kPageText);
    QVERIFY(m_seen.plain);
    QCOMPARE(m_seen.parent, m_pageWindow.get());
    QCOMPARE(m_seen.modality, Qt::WindowModal); // the program's other windows stay usable
    QCOMPARE(m_seen.buttons, QStringList{u"ОК"_s});
}

void TestPageDialogBoxes::testConfirm_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answer");
    QTest::newRow("ОК") << u"pageDialogOk"_s << true;
    QTest::newRow("Отмена") << u"pageDialogCancel"_s << false;
    QTest::newRow("Esc") << u"Esc"_s << false;
}

void TestPageDialogBoxes::testConfirm()
{
    QFETCH(QString, button);
    answerWith(button);
    QTEST(m_dialogs->confirm(m_pageWindow.get(), u"capital.localhost"_s, kPageText), "answer");
    QCOMPARE(m_seen.text, kPageText);
    QVERIFY(m_seen.plain);
    QCOMPARE(m_seen.buttons, (QStringList{u"ОК"_s, u"Отмена"_s}));
}

void TestPageDialogBoxes::testPrompt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::newRow("as offered") << u"pageDialogOk"_s << QString() << std::optional(u"10"_s);
    QTest::newRow("typed over") << u"pageDialogOk"_s << u"25"_s << std::optional(u"25"_s);
    QTest::newRow("emptied") << u"pageDialogOk"_s << u""_s << std::optional(QString());
    QTest::newRow("Отмена") << u"pageDialogCancel"_s << u"25"_s << std::optional<QString>();
    QTest::newRow("Esc") << u"Esc"_s << QString() << std::optional<QString>();
}

void TestPageDialogBoxes::testPrompt()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(std::optional<QString>, answer);
    answerWith(button, typed);
    QCOMPARE(m_dialogs->prompt(m_pageWindow.get(), u"capital.localhost"_s, kPageText, u"10"_s),
             answer);
    QCOMPARE(m_seen.title, u"Страница capital.localhost сообщает"_s);
    QCOMPARE(m_seen.text, kPageText);
    QVERIFY(m_seen.plain);
    QCOMPARE(m_seen.buttons, (QStringList{u"ОК"_s, u"Отмена"_s}));
}

void TestPageDialogBoxes::testHiddenBrowserAsksOverTheMainWindow()
{
    answerWith(u"pageDialogOk"_s);
    m_dialogs->alert(nullptr, QString(), u"скрытая"_s);
    QCOMPARE(m_seen.parent, m_mainWindow.get());
    QCOMPARE(m_seen.title, u"Страница сообщает"_s);
}

void TestPageDialogBoxes::testNothingShowsInTheTray()
{
    m_inTray = true;
    bool shown = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this,
            [&] { shown = shown || QApplication::activeModalWidget() != nullptr; });
    watch.start(0);
    m_dialogs->alert(m_pageWindow.get(), u"capital.localhost"_s, kPageText);
    QVERIFY(!m_dialogs->confirm(m_pageWindow.get(), u"capital.localhost"_s, kPageText));
    QCOMPARE(m_dialogs->prompt(m_pageWindow.get(), u"capital.localhost"_s, kPageText, u"10"_s),
             std::optional<QString>());
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QVERIFY(QApplication::topLevelWidgets().size() == 2); // the two windows, no box
}

QTEST_MAIN(TestPageDialogBoxes)
#include "TestPageDialogBoxes.moc"
