// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/ChatJournalPanel.h"

#include "chatjournal/ChatJournal.h"
#include "chatjournal/JournalHighlightDelegate.h"
#include "chatjournal/JournalResultsModel.h"
#include "ui/PanelControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace PanelControls;

namespace {

// Qt's own dialogs speak English without a translation: these two have Russian captions.
QString askExportPath(QWidget *parent)
{
    QFileDialog dialog(parent, u"Экспорт журнала"_s, QString(), u"Текст (*.txt)"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(u"txt"_s);
    dialog.setLabelText(QFileDialog::LookIn, u"Папка:"_s);
    dialog.setLabelText(QFileDialog::FileName, u"Имя файла:"_s);
    dialog.setLabelText(QFileDialog::FileType, u"Тип файла:"_s);
    dialog.setLabelText(QFileDialog::Accept, u"Сохранить"_s);
    dialog.setLabelText(QFileDialog::Reject, u"Отмена"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool askToClear(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, u"Журнал чата"_s,
                    u"Очистить журнал чата? Все его строки будут удалены."_s, QMessageBox::NoButton,
                    parent);
    QPushButton *clear = box.addButton(u"Очистить"_s, QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(u"Отмена"_s, QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == clear;
}

// Room for the chat's lines, within the smallest main window the other panels are laid out for.
const QRect kDesigned(35, 15, 640, 440);
const QString kDateFormat = u"dd.MM.yyyy"_s;
const QString kExportTimeFormat = u"dd.MM.yyyy HH:mm:ss"_s;
// The export reads the journal in pages this long, so a large journal is never held whole.
constexpr int kExportPage = 1000;
constexpr int kLongestRetention = 3650;

QDateEdit *dayEdit(const QString &name, const QString &spokenName, const QRect &geometry,
                   QWidget *parent)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setDisplayFormat(kDateFormat);
    edit->setCalendarPopup(true);
    edit->setEnabled(false); // until its check box is ticked
    edit->setAccessibleName(spokenName);
    return edit;
}

// One line of the exported file; a line break or a tab in the text or the city would split it.
QString exportLine(const JournalLine &line)
{
    return line.time.toLocalTime().toString(kExportTimeFormat) + u'\t' +
           JournalResultsModel::flattened(line.city) + u'\t' +
           JournalResultsModel::flattened(line.text) + u'\n';
}

QString exportError(const QString &reason)
{
    return u"Экспорт не выполнен: %1"_s.arg(reason);
}

QString fileError(const QString &path, const QString &reason)
{
    return exportError(
        u"ошибка записи файла «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

ChatJournalPanel::ChatJournalPanel(ChatJournal &journal, JournalSettings &settings, QWidget *parent)
    : ToolPanel(u"chatJournal"_s, u"Журнал чата"_s, kDesigned, true, parent), m_journal(journal),
      m_settings(settings)
{
    addCaption(u"chatJournalCaption"_s, u"Журнал чата"_s);
    createSearchControls();
    createResults();
    createSettingsControls();
    createButtons();
    chainTabOrder({m_searchBox, m_find, m_privateOnly, m_nick, m_fromDay, m_fromDate, m_toDay,
                   m_toDate, m_results, m_enabled, m_retention, m_notices, m_export, m_clearJournal,
                   m_close});

    m_chooseSavePath = [this] { return askExportPath(this); };
    m_confirmClear = [this] { return askToClear(this); };
}

void ChatJournalPanel::createSearchControls()
{
    m_searchBox = lineEdit(u"journalSearch"_s, {8, 28, 520, 24}, this);
    m_searchBox->setPlaceholderText(u"слова, \"фраза\" или ник"_s);
    spokenAs(m_searchBox, u"Поиск"_s);
    m_find = button(u"journalFind"_s, u"Найти"_s, {536, 27, 96, 26}, this);

    m_privateOnly =
        checkBox(u"journalPrivateOnly"_s, u"Только приватные"_s, {8, 60, 140, 20}, this);
    m_nick = lineEdit(u"journalNick"_s, {188, 58, 120, 24}, this);
    label(u"journalNickLabel"_s, u"Ник"_s, {156, 62, 30, 16}, this, m_nick);
    // "С" and "По" say it to the eye beside the dates; a screen reader needs the words.
    m_fromDay =
        spokenAs(checkBox(u"journalFromDay"_s, u"С"_s, {322, 60, 38, 20}, this), u"С дня"_s);
    m_fromDate = dayEdit(u"journalFromDate"_s, u"Первый день поиска"_s, {360, 58, 104, 24}, this);
    m_toDay =
        spokenAs(checkBox(u"journalToDay"_s, u"По"_s, {474, 60, 40, 20}, this), u"По какой день"_s);
    m_toDate = dayEdit(u"journalToDate"_s, u"Последний день поиска"_s, {514, 58, 104, 24}, this);

    // The text fields search when asked; a filter searches as soon as it changes, however it
    // was changed (a screen reader's toggle emits toggled, not clicked).
    connect(m_searchBox, &QLineEdit::returnPressed, this, &ChatJournalPanel::refresh);
    connect(m_nick, &QLineEdit::returnPressed, this, &ChatJournalPanel::refresh);
    connect(m_find, &QPushButton::clicked, this, &ChatJournalPanel::refresh);
    connect(m_privateOnly, &QCheckBox::toggled, this, &ChatJournalPanel::refresh);
    for (const auto &[day, date] :
         {std::pair{m_fromDay, m_fromDate}, std::pair{m_toDay, m_toDate}}) {
        connect(day, &QCheckBox::toggled, date, &QWidget::setEnabled);
        connect(day, &QCheckBox::toggled, this, &ChatJournalPanel::refresh);
        connect(date, &QDateEdit::dateChanged, this, &ChatJournalPanel::refresh);
    }
}

void ChatJournalPanel::createResults()
{
    m_model = new JournalResultsModel(m_journal, this);
    m_highlight = new JournalHighlightDelegate(this);
    m_results = new QTableView(this);
    m_results->setObjectName(u"journalResults"_s);
    m_results->setGeometry(8, 90, 624, 226);
    spokenAs(m_results, u"Найденные строки"_s);
    m_results->setModel(m_model);
    m_results->setItemDelegateForColumn(JournalResultsModel::TextColumn, m_highlight);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setTabKeyNavigation(false); // Tab goes on to the next control
    m_results->setWordWrap(false);
    m_results->verticalHeader()->hide();
    // The headers are lists of their own to a screen reader.
    m_results->horizontalHeader()->setObjectName(u"journalColumns"_s);
    m_results->horizontalHeader()->setAccessibleName(u"Столбцы"_s);
    m_results->verticalHeader()->setObjectName(u"journalRows"_s);
    m_results->verticalHeader()->setAccessibleName(u"Строки"_s);
    // The table's corner button would select every line of a single selection: it does nothing.
    m_results->setCornerButtonEnabled(false);
    if (auto *corner = m_results->findChild<QAbstractButton *>()) {
        corner->setObjectName(u"journalCorner"_s);
        corner->setAccessibleName(u"Угол таблицы"_s);
    }
    // Rows of one height: the view need not measure each line of a long list.
    m_results->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_results->verticalHeader()->setDefaultSectionSize(m_results->fontMetrics().height() + 6);
    // The time whole, whatever the font; the text takes the rest.
    const int timeWidth = m_results->fontMetrics().horizontalAdvance(u"00.00.0000 00:00:00"_s);
    m_results->setColumnWidth(JournalResultsModel::TimeColumn, timeWidth + 16);
    m_results->setColumnWidth(JournalResultsModel::CityColumn, 76);
    m_results->setColumnWidth(JournalResultsModel::NickColumn, 104);
    m_results->horizontalHeader()->setSectionResizeMode(JournalResultsModel::TextColumn,
                                                        QHeaderView::Stretch);
    m_results->installEventFilter(this);

    m_status = label(u"journalStatus"_s, QString(), {8, 320, 624, 18}, this);
    spokenAs(m_status, u"Состояние поиска"_s);

    connect(m_model, &JournalResultsModel::linesChanged, this, &ChatJournalPanel::resultsChange);
    connect(m_results, &QAbstractItemView::doubleClicked, this,
            &ChatJournalPanel::nickCellActivate);
}

void ChatJournalPanel::createSettingsControls()
{
    QGroupBox *group = groupBox(u"journalSettings"_s, u"Настройки"_s, {8, 342, 624, 56}, this);
    m_enabled = checkBox(u"journalEnabled"_s, u"Вести журнал"_s, {10, 26, 120, 20}, group);
    m_retention = spinEdit(u"journalRetention"_s, 0, kLongestRetention, 1, m_settings.retentionDays,
                           {234, 24, 80, 24}, group);
    label(u"journalRetentionLabel"_s, u"Хранить дней"_s, {140, 28, 92, 16}, group, m_retention);
    m_retention->setSpecialValueText(u"всегда"_s);
    // Typing "365" is one change, not "3", "36" and "365".
    m_retention->setKeyboardTracking(false);
    m_notices =
        checkBox(u"journalNotices"_s, u"Уведомлять о приватных"_s, {330, 26, 220, 20}, group);
    showSettings();

    connect(m_enabled, &QCheckBox::toggled, this, [this](bool enabled) {
        m_settings.enabled = enabled;
        Q_EMIT settingsChanged();
    });
    connect(m_retention, &QSpinBox::valueChanged, this, [this](int days) {
        m_settings.retentionDays = days;
        Q_EMIT settingsChanged();
    });
    connect(m_notices, &QCheckBox::toggled, this, [this](bool notices) {
        m_settings.notices = notices;
        Q_EMIT settingsChanged();
    });
}

void ChatJournalPanel::createButtons()
{
    m_export = button(u"journalExport"_s, u"Экспорт"_s, {8, 406, 96, 26}, this);
    m_clearJournal = button(u"journalClear"_s, u"Очистить журнал"_s, {110, 406, 140, 26}, this);
    m_close = addCloseButton(u"journalClose"_s, u"Закрыть"_s);
    connect(m_export, &QPushButton::clicked, this, &ChatJournalPanel::exportClick);
    connect(m_clearJournal, &QPushButton::clicked, this, &ChatJournalPanel::clearJournalClick);
}

void ChatJournalPanel::chainTabOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void ChatJournalPanel::refresh()
{
    const JournalQuery query = queryOfControls();
    m_highlight->setSearchBox(query.words);
    m_model->search(query);
}

void ChatJournalPanel::showSettings()
{
    const QSignalBlocker quietEnabled(m_enabled);
    const QSignalBlocker quietRetention(m_retention);
    const QSignalBlocker quietNotices(m_notices);
    m_enabled->setChecked(m_settings.enabled);
    m_retention->setValue(m_settings.retentionDays);
    m_notices->setChecked(m_settings.notices);
}

void ChatJournalPanel::setSavePathChooser(std::function<QString()> choose)
{
    m_chooseSavePath = std::move(choose);
}

void ChatJournalPanel::setClearConfirmation(std::function<bool()> confirm)
{
    m_confirmClear = std::move(confirm);
}

JournalQuery ChatJournalPanel::queryOfControls() const
{
    JournalQuery query;
    query.words = m_searchBox->text();
    query.privateOnly = m_privateOnly->isChecked();
    query.nick = m_nick->text().trimmed();
    if (m_fromDay->isChecked())
        query.from = m_fromDate->date();
    if (m_toDay->isChecked())
        query.to = m_toDate->date();
    return query;
}

void ChatJournalPanel::showStatus(const QString &text)
{
    m_status->setText(text);
    // The name says what the label is; the description, what it says now.
    m_status->setAccessibleDescription(text);
}

void ChatJournalPanel::resultsChange()
{
    const int count = m_model->rowCount();
    if (!m_model->error().isEmpty())
        showStatus(m_model->error());
    else if (count == 0)
        showStatus(u"Ничего не найдено"_s);
    else if (m_model->canFetchMore())
        showStatus(u"Показаны первые %1 строк"_s.arg(count));
    else
        showStatus(u"Найдено строк: %1"_s.arg(count));
}

void ChatJournalPanel::nickCellActivate(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != JournalResultsModel::NickColumn)
        return;
    const QString nick = m_model->line(index.row()).sender;
    if (!nick.isEmpty())
        Q_EMIT infoRequested(nick);
}

bool ChatJournalPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a nick cell does what a double click does.
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex current = m_results->currentIndex();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            current.column() == JournalResultsModel::NickColumn) {
            nickCellActivate(current);
            return true;
        }
    }
    return ToolPanel::eventFilter(watched, event);
}

void ChatJournalPanel::exportClick()
{
    const QString path = m_chooseSavePath ? m_chooseSavePath() : QString();
    if (path.isEmpty())
        return;
    const Result<int> written = exportTo(path);
    if (!written.ok()) {
        showStatus(written.error());
        return;
    }
    showStatus(u"Записано строк: %1 в %2"_s.arg(QString::number(written.value()),
                                                QDir::toNativeSeparators(path)));
}

Result<int> ChatJournalPanel::exportTo(const QString &path)
{
    QSaveFile file(path);
    // Unbuffered, so that a write cut short by a full disk shows in write()'s count and the old
    // file stays whole.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Result<int>::failure(fileError(path, file.errorString()));
    const JournalQuery query = m_model->query();
    qint64 olderThan = 0;
    int written = 0;
    for (;;) {
        const Result<QList<JournalLine>> page = m_journal.search(query, olderThan, kExportPage);
        if (!page.ok()) {
            file.cancelWriting();
            return Result<int>::failure(exportError(page.error()));
        }
        QByteArray bytes;
        for (const JournalLine &line : page.value())
            bytes += exportLine(line).toUtf8();
        if (!bytes.isEmpty() && file.write(bytes) != bytes.size()) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return Result<int>::failure(fileError(path, reason));
        }
        written += int(page.value().size());
        if (page.value().size() < kExportPage)
            break;
        olderThan = page.value().last().id;
    }
    // Private lines are in it, as in the journal: readable by the owner only, also where it
    // replaces a file others could read (QSaveFile would keep that file's permissions).
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Result<int>::failure(fileError(path, reason));
    }
    if (!file.commit())
        return Result<int>::failure(fileError(path, file.errorString()));
    return Result<int>::success(written);
}

void ChatJournalPanel::clearJournalClick()
{
    if (!m_confirmClear || !m_confirmClear())
        return;
    const Status cleared = m_journal.clear();
    if (!cleared.ok()) {
        showStatus(cleared.error());
        return;
    }
    m_model->clear();
    showStatus(u"Журнал очищен"_s);
}
