// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "autodoc/AutodocPanel.h"

#include "autodoc/Autodoc.h"
#include "autodoc/AutodocLists.h"
#include "chat/PrivateAdvertWarning.h"
#include "ui/LineFileValidator.h"
#include "ui/PanelControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace PanelControls;

namespace {

// Brings `list` to `lines` by taking out the lines that went and putting in the new ones: a
// scan shows the offered list and the queue every time, and the line the player selected, and the
// view, stay where they were.
void showLines(QListWidget *list, const QStringList &lines)
{
    for (int row = 0; row < lines.size(); ++row) {
        const QString &line = lines[row];
        while (row < list->count() && list->item(row)->text() != line &&
               lines.indexOf(list->item(row)->text(), row) < 0)
            delete list->takeItem(row);
        if (row == list->count() || list->item(row)->text() != line)
            list->insertItem(row, line);
    }
    while (list->count() > lines.size())
        delete list->takeItem(list->count() - 1);
}

// Deletes the selected line of `list` from `lines`; nothing when no line is selected.
bool deleteSelected(QListWidget *list, QStringList &lines)
{
    const int row = list->currentRow();
    if (row < 0 || row >= lines.size() || !list->currentItem()->isSelected())
        return false;
    lines.removeAt(row);
    // Nothing is selected afterwards: a second click must not take the next line with it.
    list->setCurrentItem(nullptr);
    list->clearSelection();
    return true;
}

} // namespace

AutodocPanel::AutodocPanel(Autodoc &autodoc, AutodocLists &lists, AutodocSettings settings,
                           QWidget *parent)
    : ToolPanel(u"autodoc"_s, u"Автодок"_s, QRect(163, 72, 326, 345), true, parent),
      m_autodoc(autodoc), m_lists(lists), m_settings(settings)
{
    addCaption(u"autodocCaption"_s, u"Автодок"_s);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(u"autodocPages"_s);
    pages->setGeometry(4, 22, 318, 226);
    const QList<std::pair<QString, QString>> pageNamesAndTitles = {
        {u"filterPage"_s, u"Фильтры"_s},
        {u"listsPage"_s, u"Списки"_s},
        {u"refreshPage"_s, u"Обновление"_s},
        {u"queuePage"_s, u"Текущий"_s},
        {u"ignorePage"_s, u"Игнор"_s}};
    QList<QWidget *> sheets;
    for (const auto &[name, title] : pageNamesAndTitles) {
        auto *sheet = new QWidget;
        sheet->setObjectName(name);
        pages->addTab(sheet, title);
        sheets.append(sheet);
    }
    createFilterPage(sheets[0]);
    createListsPage(sheets[1]);
    createRefreshPage(sheets[2]);
    m_queue =
        spokenAs(listBox(u"autodocQueue"_s, {6, 6, 300, 182}, sheets[3]), u"Очередь на лечение"_s);
    createIgnorePage(sheets[4]);

    m_enabled = checkBox(u"autodocEnabled"_s, u"Включен"_s, {8, 254, 100, 21}, this);
    connect(m_enabled, &QCheckBox::toggled, this, &AutodocPanel::enabledClick);
    auto *warning = label(u"autodocWarning"_s, privateAdvertWarning(), {8, 280, 310, 30}, this);
    warning->setWordWrap(true);
    addCloseButton(u"autodocClose"_s, u"Закрыть"_s);

    connect(&m_autodoc, &Autodoc::queueChanged, this, &AutodocPanel::showQueue);
    connect(&m_autodoc, &Autodoc::offeredChanged, this, &AutodocPanel::showOffered);
    connect(&m_autodoc, &Autodoc::switched, this, &AutodocPanel::showSwitches);
}

void AutodocPanel::createFilterPage(QWidget *page)
{
    QGroupBox *alignment = groupBox(u"autodocAlignment"_s, u"Склонность"_s, {6, 4, 150, 112}, page);
    m_grey = checkBox(u"autodocGrey"_s, u"Серая"_s, {8, 24, 130, 17}, alignment);
    m_dark = checkBox(u"autodocDark"_s, u"Темная"_s, {8, 46, 130, 17}, alignment);
    m_neutral = checkBox(u"autodocNeutral"_s, u"Нейтральная"_s, {8, 68, 130, 17}, alignment);
    m_light = checkBox(u"autodocLight"_s, u"Светлая"_s, {8, 90, 130, 17}, alignment);
    for (QCheckBox *box : {m_grey, m_dark, m_neutral, m_light})
        connect(box, &QCheckBox::toggled, this, &AutodocPanel::storeFilter);

    QGroupBox *level = groupBox(u"autodocLevel"_s, u"Уровень"_s, {164, 4, 142, 112}, page);
    m_minLevel = spinEdit(u"autodocMinLevel"_s, 0, 99, 1, 0, {52, 28, 70, 21}, level);
    label(u"autodocMinLevelLabel"_s, u"мин"_s, {8, 31, 40, 15}, level, m_minLevel);
    m_maxLevel = spinEdit(u"autodocMaxLevel"_s, 0, 99, 1, 0, {52, 64, 70, 21}, level);
    label(u"autodocMaxLevelLabel"_s, u"макс"_s, {8, 67, 40, 15}, level, m_maxLevel);
    for (QSpinBox *levelBox : {m_minLevel, m_maxLevel})
        connect(levelBox, &QSpinBox::valueChanged, this, &AutodocPanel::storeFilter);

    m_phrase = lineEdit(u"offerPhrase"_s, {52, 126, 254, 21}, page);
    label(u"offerPhraseLabel"_s, u"Текст"_s, {6, 129, 44, 15}, page, m_phrase);
    LineFileValidator::attachTo(m_phrase); // kept in "inv.txt"
    m_phrase->setText(AutodocLists::defaultOfferPhrase());
    connect(m_phrase, &QLineEdit::textChanged, this, &AutodocPanel::offerPhraseChange);
}

void AutodocPanel::createListsPage(QWidget *page)
{
    m_offeredList = listBox(u"offeredList"_s, {6, 24, 300, 132}, page);
    label(u"offeredListLabel"_s, u"Список игнорируемых травмированных"_s, {6, 4, 300, 15}, page,
          m_offeredList);
    QPushButton *remove = button(u"removeOffered"_s, u"Удалить"_s, {6, 162, 90, 25}, page);
    // Two "Удалить" buttons on the panel: a screen reader hears which list each one serves.
    remove->setAccessibleName(u"Удалить травмированного"_s);
    QPushButton *clear = button(u"clearOffered"_s, u"Очистить"_s, {104, 162, 90, 25}, page);
    connect(remove, &QPushButton::clicked, this, &AutodocPanel::removeOfferedClick);
    connect(clear, &QPushButton::clicked, this, &AutodocPanel::clearOfferedClick);
}

void AutodocPanel::createRefreshPage(QWidget *page)
{
    m_refreshOnlineList =
        checkBox(u"refreshOnlineList"_s, u"Обновлять список чата"_s, {6, 8, 250, 21}, page);
    QSpinBox *interval = spinEdit(u"refreshInterval"_s, 60, 1000, 5, 60, {6, 60, 80, 21}, page);
    label(u"refreshIntervalLabel"_s, u"Интервал обновления, сек"_s, {6, 40, 250, 15}, page,
          interval);
    connect(m_refreshOnlineList, &QCheckBox::toggled, this, &AutodocPanel::refreshOnlineListClick);
    connect(interval, &QSpinBox::valueChanged, this, &AutodocPanel::refreshIntervalChange);
}

void AutodocPanel::createIgnorePage(QWidget *page)
{
    m_ignoreList = spokenAs(listBox(u"ignoreList"_s, {6, 6, 300, 150}, page), u"Список игнора"_s);
    m_ignoreNick =
        spokenAs(lineEdit(u"ignoreNick"_s, {6, 164, 126, 21}, page), u"Ник для игнора"_s);
    QPushButton *add = button(u"addIgnored"_s, u"Добавить"_s, {138, 162, 80, 25}, page);
    QPushButton *remove = button(u"removeIgnored"_s, u"Удалить"_s, {224, 162, 80, 25}, page);
    remove->setAccessibleName(u"Удалить из игнора"_s);
    connect(add, &QPushButton::clicked, this, &AutodocPanel::addIgnoredClick);
    connect(remove, &QPushButton::clicked, this, &AutodocPanel::removeIgnoredClick);
}

void AutodocPanel::showOptions()
{
    // Read first: each control stores the filter as it changes.
    const AutodocFilter stored = m_settings.filter();
    m_grey->setChecked(stored.grey);
    m_dark->setChecked(stored.dark);
    m_neutral->setChecked(stored.neutral);
    m_light->setChecked(stored.light);
    // The spin boxes hold a stored level in 0..99, and the stored filter follows them.
    m_minLevel->setValue(stored.minLevel);
    m_maxLevel->setValue(stored.maxLevel);
    storeFilter();
}

void AutodocPanel::showLists()
{
    const QString phrase = m_lists.offerPhrase;
    m_phrase->setText(phrase);
    showOffered();
    showIgnoreList();
    showQueue();
}

void AutodocPanel::enabledClick(bool checked)
{
    m_autodoc.setEnabled(checked);
}

void AutodocPanel::refreshOnlineListClick(bool checked)
{
    m_autodoc.setRefreshEnabled(checked);
}

void AutodocPanel::storeFilter()
{
    AutodocFilter filter;
    filter.grey = m_grey->isChecked();
    filter.dark = m_dark->isChecked();
    filter.neutral = m_neutral->isChecked();
    filter.light = m_light->isChecked();
    filter.minLevel = m_minLevel->value();
    filter.maxLevel = m_maxLevel->value();
    m_settings.setFilter(filter);
}

void AutodocPanel::refreshIntervalChange(int seconds)
{
    m_autodoc.setRefreshInterval(seconds);
}

void AutodocPanel::offerPhraseChange(const QString &phrase)
{
    m_lists.offerPhrase = phrase;
}

void AutodocPanel::removeOfferedClick()
{
    if (deleteSelected(m_offeredList, m_lists.offered))
        showOffered();
}

void AutodocPanel::clearOfferedClick()
{
    m_lists.offered.clear();
    showOffered();
}

void AutodocPanel::addIgnoredClick()
{
    m_lists.ignoreList.append(m_ignoreNick->text());
    showIgnoreList();
    m_ignoreNick->clear();
    m_ignoreNick->setFocus();
}

void AutodocPanel::removeIgnoredClick()
{
    if (deleteSelected(m_ignoreList, m_lists.ignoreList))
        showIgnoreList();
}

// The autodoc switched off by the program (the window closing) shows so.
void AutodocPanel::showSwitches()
{
    m_enabled->setChecked(m_autodoc.isEnabled());
    m_refreshOnlineList->setChecked(m_autodoc.refreshTimer().isActive());
}

void AutodocPanel::showOffered()
{
    showLines(m_offeredList, m_lists.offered);
}

void AutodocPanel::showQueue()
{
    showLines(m_queue, m_autodoc.autodocQueue());
}

void AutodocPanel::showIgnoreList()
{
    showLines(m_ignoreList, m_lists.ignoreList);
}
