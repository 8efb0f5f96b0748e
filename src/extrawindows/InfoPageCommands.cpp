// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/InfoPageCommands.h"

#include "base/ErrorReport.h"
#include "base/SafeFile.h"
#include "base/Windows1251.h"
#include "browser/Browser.h"
#include "extrawindows/ExtraWindowContext.h"
#include "extrawindows/FinishedFightsCity.h"
#include "extrawindows/InfoTitle.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "quickmagic/QuickMagic.h"
#include "ui/PanelControls.h"
#include "ui/PlainText.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

InfoPageCommands::InfoPageCommands(QWidget &window, QWidget &toolbar, Browser &browser,
                                   const ExtraWindowContext &context)
    : QObject(&window), m_window(window), m_browser(browser), m_context(context)
{
    using PanelControls::menuItem;
    using PanelControls::toolButton;
    m_infoButton = toolButton(u"info"_s, u"inf"_s, {580, 4, 55, 29}, &toolbar);
    m_infoButton->setAccessibleName(u"Информация"_s);
    m_infoButton->hide();
    m_magicButton = toolButton(u"magic"_s, u"Магия"_s, {644, 4, 55, 29}, &toolbar);
    m_magicButton->hide();
    connect(m_magicButton, &QToolButton::clicked, this, &InfoPageCommands::magicClick);
    connect(m_infoButton, &QToolButton::clicked, this, &InfoPageCommands::infoClick);

    m_magicMenu = new QMenu(&window);
    m_magicMenu->setObjectName(u"magicMenu"_s);
    m_magicMenu->setTitle(u"Магия"_s);
    connect(menuItem(m_magicMenu, u"attack"_s, u"Напасть (цп)"_s), &QAction::triggered, this,
            &InfoPageCommands::attackClick);
    m_magicMenu->addSeparator()->setObjectName(u"magicSeparator"_s);

    m_infoMenu = new QMenu(&window);
    m_infoMenu->setObjectName(u"infoMenu"_s);
    m_infoMenu->setTitle(u"Информация"_s);
    connect(menuItem(m_infoMenu, u"fullInfo"_s, u"Полная информация"_s), &QAction::triggered, this,
            &InfoPageCommands::fullInfoClick);
    connect(menuItem(m_infoMenu, u"finishedFights"_s, u"Завершенные бои"_s), &QAction::triggered,
            this, &InfoPageCommands::finishedFightsClick);
    connect(menuItem(m_infoMenu, u"fightAnalysis"_s, u"Анализ боев"_s), &QAction::triggered, this,
            &InfoPageCommands::fightAnalysisClick);
}

void InfoPageCommands::followTitle(const QString &title)
{
    m_targetNick = InfoTitle::targetNick(title);
    const bool infoPage = showsInfoPage();
    m_magicButton->setVisible(infoPage);
    m_infoButton->setVisible(infoPage);
}

bool InfoPageCommands::showsInfoPage() const
{
    return InfoTitle::isInfoPage(m_window.windowTitle());
}

QPoint InfoPageCommands::magicMenuPosition() const
{
    return m_window.pos() + QPoint(653, 60);
}

QPoint InfoPageCommands::infoMenuPosition() const
{
    return m_window.pos() + QPoint(595, 60);
}

void InfoPageCommands::magicClick()
{
    const QList<QAction *> items = m_magicMenu->actions();
    for (qsizetype i = 2; i < items.size(); ++i)
        delete items[i];
    for (const MagicRow &row : m_context.quickMagic.table().rows()) {
        if (row.UseValue != u"box_lock"_s)
            addMagicItem(row);
    }
    if (showsInfoPage())
        m_magicMenu->popup(magicMenuPosition());
}

void InfoPageCommands::addMagicItem(const MagicRow &row)
{
    // The item keeps the row as it was offered, so the spell asked about is the one sent even
    // when a later page refills the table.
    QAction *item = m_magicMenu->addAction(PlainText::caption(row.caption));
    connect(item, &QAction::triggered, this, [this, row] { magicItemClick(row); });
}

void InfoPageCommands::magicItemClick(const MagicRow &row)
{
    if (!showsInfoPage())
        return;
    const QString nick = m_targetNick;
    confirm(u"Применить \"%1\" на \"%2\"?"_s.arg(row.caption, nick), [this, row, nick] {
        m_context.gameBrowser.setLocation(
            GameFrames::mainGame(),
            GameEndpoints::magicPath(row.page, row.UseValue, row.NValue, nick),
            ignoreFailure<std::monostate>);
        m_context.raiseMainWindow();
    });
}

void InfoPageCommands::attackClick()
{
    const QString nick = m_targetNick;
    confirm(u"Напасть на "_s + nick + u'?', [this, nick] {
        m_context.gameBrowser.setLocation(GameFrames::mainGame(), GameEndpoints::attackPath(nick),
                                          ignoreFailure<std::monostate>);
        m_context.raiseMainWindow();
    });
}

void InfoPageCommands::confirm(const QString &question, std::function<void()> accepted)
{
    // Asked without a nested event loop: the game's timers and the browsers' answers go on
    // while the person decides.
    auto *box = new QMessageBox(QMessageBox::Question, m_window.windowTitle(), question,
                                QMessageBox::Ok | QMessageBox::Cancel, &m_window);
    box->setObjectName(u"confirm"_s);
    box->setTextFormat(Qt::PlainText); // it names a page's nick or spell
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->setText(u"ОК"_s);
    box->button(QMessageBox::Cancel)->setText(u"Отмена"_s);
    connect(box, &QMessageBox::finished, this, [box, accepted = std::move(accepted)](int) {
        if (box->clickedButton() == box->button(QMessageBox::Ok))
            accepted();
    });
    box->open();
}

void InfoPageCommands::infoClick()
{
    if (showsInfoPage())
        m_infoMenu->popup(infoMenuPosition());
}

void InfoPageCommands::fullInfoClick()
{
    const QUrl full = m_context.endpoints.altInfoByLoginUrl(m_targetNick);
    if (full.isValid())
        Q_EMIT urlWindowRequested(full);
}

void InfoPageCommands::fightAnalysisClick()
{
    Q_EMIT analysisWindowRequested(m_targetNick);
}

void InfoPageCommands::finishedFightsClick()
{
    GameSession &session = m_context.session;
    if (session.cityServer().isEmpty())
        session.setCityServer(m_context.endpoints.defaultCityServer());
    const QString nick = m_targetNick;
    m_browser.bodyHtml(FrameRef::top(),
                       [self = QPointer(this), nick](const DomResult<QString> &body) {
                           if (!self)
                               return;
                           if (!body.ok()) {
                               ErrorReport::report(body.error());
                               return;
                           }
                           self->openFinishedFights(nick, body.value());
                       });
}

void InfoPageCommands::openFinishedFights(const QString &nick, const QString &bodyHtml)
{
    // The page as it was read, kept for a look when the city comes out wrong.
    const Status written = SafeFile::write(QDir(m_context.configDir).filePath(u"q.txt"_s),
                                           Windows1251::encode(bodyHtml) + "\r\n");
    if (!written.ok()) {
        ErrorReport::report(written.error());
        return;
    }
    QString city = FinishedFightsCity::find(bodyHtml);
    if (city.isEmpty())
        city = m_context.session.cityServer();
    Q_EMIT urlWindowRequested(m_context.endpoints.finishedFightsUrl(city, nick));
}
