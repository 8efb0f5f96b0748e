// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "autodoc/AutodocPanel.h"

#include "autodoc/Autodoc.h"
#include "autodoc/AutodocLists.h"
#include "flooders/PrivateFlooderPage.h"
#include "settings/OptionsRecord.h"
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
// scan shows invlist and the queue every time, and the line the player selected, and the view,
// stay where they were.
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

AutodocPanel::AutodocPanel(Autodoc &autodoc, AutodocLists &lists, OptionsRecord &options,
                           QWidget *parent)
    : ToolPanel(u"autodoc"_s, QRect(163, 72, 326, 345), true, parent), m_autodoc(autodoc),
      m_lists(lists), m_options(options)
{
    addCaption(u"Label21"_s, u"Автодок"_s);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl2"_s);
    pages->setGeometry(4, 22, 318, 226);
    const QStringList titles = {u"Фильтры"_s, u"Списки"_s, u"Обновление"_s, u"Текущий"_s,
                                u"Игнор"_s};
    QList<QWidget *> sheets;
    for (int i = 0; i < titles.size(); ++i) {
        auto *sheet = new QWidget;
        sheet->setObjectName(u"TabSheet"_s + QString::number(3 + i));
        pages->addTab(sheet, titles[i]);
        sheets.append(sheet);
    }
    createFilterPage(sheets[0]);
    createListsPage(sheets[1]);
    createRefreshPage(sheets[2]);
    m_queue = namedByItself(listBox(u"ListBox1"_s, {6, 6, 300, 182}, sheets[3]));
    createIgnorePage(sheets[4]);

    m_on = checkBox(u"advkl"_s, u"Включен"_s, {8, 254, 100, 21}, this);
    connect(m_on, &QCheckBox::toggled, this, &AutodocPanel::advklClick);
    auto *warning = label(u"Label22"_s, PrivateFlooderPage::warningText(), {8, 280, 310, 30}, this);
    warning->setWordWrap(true);
    addCloseButton(u"Button18"_s, u"Закрыть"_s);

    connect(&m_autodoc, &Autodoc::queueChanged, this, &AutodocPanel::showQueue);
    connect(&m_autodoc, &Autodoc::invlistChanged, this, &AutodocPanel::showInvlist);
    connect(&m_autodoc, &Autodoc::switched, this, &AutodocPanel::showSwitches);
}

void AutodocPanel::createFilterPage(QWidget *page)
{
    QGroupBox *alignment = groupBox(u"GroupBox4"_s, u"Склонность"_s, {6, 4, 150, 112}, page);
    m_grey = checkBox(u"CheckBox12"_s, u"Серая"_s, {8, 24, 130, 17}, alignment);
    m_dark = checkBox(u"CheckBox13"_s, u"Темная"_s, {8, 46, 130, 17}, alignment);
    m_neutral = checkBox(u"CheckBox14"_s, u"Нейтральная"_s, {8, 68, 130, 17}, alignment);
    m_light = checkBox(u"CheckBox15"_s, u"Светлая"_s, {8, 90, 130, 17}, alignment);
    connect(m_grey, &QCheckBox::toggled, this, &AutodocPanel::CheckBox12Click);
    connect(m_dark, &QCheckBox::toggled, this, &AutodocPanel::CheckBox13Click);
    connect(m_neutral, &QCheckBox::toggled, this, &AutodocPanel::CheckBox14Click);
    connect(m_light, &QCheckBox::toggled, this, &AutodocPanel::CheckBox15Click);

    QGroupBox *level = groupBox(u"GroupBox5"_s, u"Уровень"_s, {164, 4, 142, 112}, page);
    m_min = spinEdit(u"SpinEdit2"_s, 0, 99, 1, 0, {52, 28, 70, 21}, level);
    label(u"Label23"_s, u"мин"_s, {8, 31, 40, 15}, level, m_min);
    m_max = spinEdit(u"SpinEdit1"_s, 0, 99, 1, 0, {52, 64, 70, 21}, level);
    label(u"Label24"_s, u"макс"_s, {8, 67, 40, 15}, level, m_max);
    connect(m_min, &QSpinBox::valueChanged, this, &AutodocPanel::SpinEdit2Change);
    connect(m_max, &QSpinBox::valueChanged, this, &AutodocPanel::SpinEdit1Change);

    m_phrase = lineEdit(u"Edit17"_s, {52, 126, 254, 21}, page);
    label(u"Label25"_s, u"Текст"_s, {6, 129, 44, 15}, page, m_phrase);
    m_phrase->setText(AutodocLists::defaultOfferPhrase());
    connect(m_phrase, &QLineEdit::textChanged, this, &AutodocPanel::Edit17Change);
}

void AutodocPanel::createListsPage(QWidget *page)
{
    m_invlist = listBox(u"invlist"_s, {6, 24, 300, 132}, page);
    label(u"Label26"_s, u"Список игнорируемых травмированных"_s, {6, 4, 300, 15}, page, m_invlist);
    QPushButton *remove = button(u"Button20"_s, u"Удалить"_s, {6, 162, 90, 25}, page);
    // Two "Удалить" buttons on the panel: a screen reader hears which list each one serves.
    remove->setAccessibleName(u"Удалить травмированного"_s);
    QPushButton *clear = button(u"Button19"_s, u"Очистить"_s, {104, 162, 90, 25}, page);
    connect(remove, &QPushButton::clicked, this, &AutodocPanel::Button20Click);
    connect(clear, &QPushButton::clicked, this, &AutodocPanel::Button19Click);
}

void AutodocPanel::createRefreshPage(QWidget *page)
{
    m_refresh = checkBox(u"CheckBox16"_s, u"Обновлять список чата"_s, {6, 8, 250, 21}, page);
    QSpinBox *interval = spinEdit(u"SpinEdit3"_s, 60, 1000, 5, 60, {6, 60, 80, 21}, page);
    label(u"Label27"_s, u"Интервал обновления, сек"_s, {6, 40, 250, 15}, page, interval);
    connect(m_refresh, &QCheckBox::toggled, this, &AutodocPanel::CheckBox16Click);
    connect(interval, &QSpinBox::valueChanged, this, &AutodocPanel::SpinEdit3Change);
}

void AutodocPanel::createIgnorePage(QWidget *page)
{
    m_ignore = namedByItself(listBox(u"ListBox2"_s, {6, 6, 300, 150}, page));
    m_ignoreNick = namedByItself(lineEdit(u"Edit18"_s, {6, 164, 126, 21}, page));
    QPushButton *add = button(u"Button21"_s, u"Добавить"_s, {138, 162, 80, 25}, page);
    QPushButton *remove = button(u"Button22"_s, u"Удалить"_s, {224, 162, 80, 25}, page);
    remove->setAccessibleName(u"Удалить из игнора"_s);
    connect(add, &QPushButton::clicked, this, &AutodocPanel::Button21Click);
    connect(remove, &QPushButton::clicked, this, &AutodocPanel::Button22Click);
}

void AutodocPanel::showOptions()
{
    m_grey->setChecked(m_options.AutodocGrey);
    m_dark->setChecked(m_options.AutodocDark);
    m_neutral->setChecked(m_options.AutodocNeutral);
    m_light->setChecked(m_options.AutodocLight);
    // The spin boxes hold a stored level in 0..99, and the record follows them.
    m_min->setValue(m_options.AutodocMinLevel);
    m_max->setValue(m_options.AutodocMaxLevel);
    m_options.AutodocMinLevel = quint8(m_min->value());
    m_options.AutodocMaxLevel = quint8(m_max->value());
}

void AutodocPanel::showLists()
{
    const QString phrase = m_lists.offerPhrase;
    m_phrase->setText(phrase);
    showInvlist();
    showIgnoreList();
    showQueue();
}

void AutodocPanel::advklClick(bool checked)
{
    m_autodoc.setEnabled(checked);
}

void AutodocPanel::CheckBox12Click(bool checked)
{
    m_options.AutodocGrey = checked;
}

void AutodocPanel::CheckBox13Click(bool checked)
{
    m_options.AutodocDark = checked;
}

void AutodocPanel::CheckBox14Click(bool checked)
{
    m_options.AutodocNeutral = checked;
}

void AutodocPanel::CheckBox15Click(bool checked)
{
    m_options.AutodocLight = checked;
}

void AutodocPanel::CheckBox16Click(bool checked)
{
    m_autodoc.setRefreshEnabled(checked);
}

void AutodocPanel::SpinEdit2Change(int value)
{
    m_options.AutodocMinLevel = quint8(value);
}

void AutodocPanel::SpinEdit1Change(int value)
{
    m_options.AutodocMaxLevel = quint8(value);
}

void AutodocPanel::SpinEdit3Change(int seconds)
{
    m_autodoc.setRefreshInterval(seconds);
}

void AutodocPanel::Edit17Change(const QString &phrase)
{
    m_lists.offerPhrase = phrase;
}

void AutodocPanel::Button20Click()
{
    if (deleteSelected(m_invlist, m_lists.invlist))
        showInvlist();
}

void AutodocPanel::Button19Click()
{
    m_lists.invlist.clear();
    showInvlist();
}

void AutodocPanel::Button21Click()
{
    m_lists.ignoreList.append(m_ignoreNick->text());
    showIgnoreList();
    m_ignoreNick->clear();
    m_ignoreNick->setFocus();
}

void AutodocPanel::Button22Click()
{
    if (deleteSelected(m_ignore, m_lists.ignoreList))
        showIgnoreList();
}

// The autodoc switched off by the program (the window closing) shows so.
void AutodocPanel::showSwitches()
{
    m_on->setChecked(m_autodoc.isEnabled());
    m_refresh->setChecked(m_autodoc.refrchat().isActive());
}

void AutodocPanel::showInvlist()
{
    showLines(m_invlist, m_lists.invlist);
}

void AutodocPanel::showQueue()
{
    showLines(m_queue, m_autodoc.AutodocQueue());
}

void AutodocPanel::showIgnoreList()
{
    showLines(m_ignore, m_lists.ignoreList);
}
