// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Tmain.h"

#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/GenPanel.h"
#include "app/HotkeyHook.h"
#include "app/InternetDialog.h"
#include "app/LoginManagerPanel.h"
#include "app/LoginRequest.h"
#include "app/OptionsPanel.h"
#include "app/StatusPanel.h"
#include "app/ToolbarPanel.h"
#include "app/TrayMode.h"
#include "browser/Browser.h"
#include "browser/BrowserFactory.h"
#include "browser/GameFrames.h"
#include "chat/Autodoc.h"
#include "chat/AutodocPanel.h"
#include "chat/ChatFlooder.h"
#include "chat/ChatFlooderPanel.h"
#include "chat/ChatPanel.h"
#include "chat/ChatSender.h"
#include "chat/HiddenReplyRelay.h"
#include "chat/MercenaryPanel.h"
#include "chat/PrivateFlooder.h"
#include "chat/PrivateFlooderPanel.h"
#include "config/ErrorReport.h"
#include "game/BlowGenerator.h"
#include "game/EquipmentSets.h"
#include "game/FastMagicPanel.h"
#include "game/KitMenu.h"
#include "game/PageHooks.h"
#include "game/QuickMagic.h"
#include "trade/TraderPanel.h"
#include "ui/ToolPanel.h"
#include "windows/ExtraWindows.h"
#include "windows/FriendsAddPanel.h"
#include "windows/FriendsPanel.h"
#include "windows/WindowBarPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Heights around the browser: bevel 2 and toolbar 33 above it; bar of extra windows 32,
// bevel 2 and status line 17 below it.
constexpr int kAboveBrowser = 35;
constexpr int kBelowBrowser = 51;

QFrame *bevel(const QString &name, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

Tmain::Tmain(const QString &configDir, BrowserFactory &browsers, QWidget *parent)
    : QMainWindow(parent), m_configDir(configDir), m_sites(SiteSettings::load(configDir)),
      m_endpoints(m_sites), m_files(configDir, m_sites.passwordKey()), m_browsers(browsers)
{
    setObjectName(u"main"_s);
    setWindowTitle(u"Vatrel"_s);
    setWindowIcon(AppIcon::icon());
    m_tray = new TrayMode(*this, m_state.Options, this);
    createBrowsers(browsers);
    createClient();
    createChatAutomation();
    createGameTools();
    createExtraWindows();
    createPanels();
    createMenus();
    connectCommands();
    setGeometry(229, 118, 710, 495);
    FormCreate();
}

Tmain::~Tmain()
{
    FormDestroy();
}

void Tmain::createBrowsers(BrowserFactory &browsers)
{
    m_wb = browsers.create(this);
    m_wb->setObjectName(u"wb"_s);
    m_priv = browsers.create(this);
    m_priv->setObjectName(u"priv"_s);
    m_temp2 = browsers.create(this);
    m_temp2->setObjectName(u"temp2"_s);
    // Only requested, never read: its page needs no pictures.
    m_tempVersion = browsers.create(this);
    m_tempVersion->setObjectName(u"temp_"_s);
    m_tempVersion->setPicturesEnabled(false);
    m_hooks = new PageHooks(*m_wb, m_endpoints, m_session, this);
}

void Tmain::createClient()
{
    m_client = new QWidget(this);
    m_client->setObjectName(u"client"_s);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    m_bevel1 = bevel(u"Bevel1"_s, m_client);
    m_bar = new ToolbarPanel(m_client);
    m_wbView = m_browsers.createView(m_wb, m_client);
    m_wbView->setObjectName(u"wb"_s);
    m_wbView->setAccessibleName(u"wb"_s);
    m_panel1 = new WindowBarPanel(m_client);
    m_bevel2 = bevel(u"Bevel2"_s, m_client);
    m_panel2 = new StatusPanel(m_client);
}

void Tmain::createChatAutomation()
{
    m_chatSender = new ChatSender(*m_wb, *m_priv, m_endpoints, m_session, this);
    new HiddenReplyRelay(*m_wb, *m_priv, m_chatSender);
    m_chatFlooder = new ChatFlooder(*m_chatSender, *m_wb, m_state.floodRows, m_state.Options, this);
    m_privateFlooder = new PrivateFlooder(*m_chatSender, *m_wb, this);
    m_autodocLogic = new Autodoc(
        *m_chatSender, *m_wb, m_state.autodoc, m_state.Options,
        [this](const AutodocLists &lists) { return m_files.saveInv(lists); }, this);
    // Each load of the online list is scanned while the autodoc is on.
    connect(m_hooks, &PageHooks::onlineListLoaded, m_autodocLogic, &Autodoc::onlineListLoaded);
}

void Tmain::createGameTools()
{
    m_quickMagic = new QuickMagic(*m_wb, m_state.Options, this);
    connect(m_hooks, &PageHooks::magicPageLoaded, m_quickMagic, &QuickMagic::magicPageLoaded);
    m_sets = new EquipmentSets(*m_temp2, *m_wb, m_endpoints, m_session, m_state.Options,
                               m_configDir, this);
    m_blows = new BlowGenerator(*m_wb, m_random, this);
}

void Tmain::createExtraWindows()
{
    m_extra = new ExtraWindows(ExtraWindowContext{m_browsers, *m_wb, m_endpoints, m_session,
                                                  m_state.Options, *m_quickMagic, m_configDir,
                                                  [this] { bringToFront(); }},
                               *m_panel1, this);
    // Pages of the game that open a window get an extra window.
    connect(m_wb, &Browser::newWindowRequested, m_extra, &ExtraWindows::OpenPopupWindow);
    connect(m_extra, &ExtraWindows::popupDropped, this, [this] {
        m_panel2->setStatusText(
            u"Новое окно не открыто: уже открыто %1 окон"_s.arg(WindowTable::SlotCount));
    });
}

void Tmain::bringToFront()
{
    if (isHidden())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void Tmain::createPanels()
{
    m_chat = new ChatPanel(new ChatFlooderPanel(*m_chatFlooder, m_state.floodRows, m_state.Options),
                           new PrivateFlooderPanel(*m_privateFlooder), m_client);

    m_friends = new FriendsPanel(m_state.Friends, *m_wb, m_client);
    m_friendsadd = new FriendsAddPanel(*m_friends, m_client);

    m_loginmanager = new LoginManagerPanel(m_state.Options, m_endpoints.cities(), m_client);

    m_gen = new GenPanel(m_client);

    m_fastm = new FastMagicPanel(*m_quickMagic, m_state.Options, m_client);

    m_torg = new TraderPanel(m_client);

    m_autodoc = new AutodocPanel(*m_autodocLogic, m_state.autodoc, m_state.Options, m_client);

    m_opt = new OptionsPanel(m_state.Options, m_client);
    m_opt->showTrayAvailable(m_tray->trayAvailable());

    m_kara = new MercenaryPanel(*m_chatSender, *m_wb, m_client);
}

void Tmain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"MainMenu1"_s);

    QMenu *login = bar->addMenu(u"Вход"_s);
    connect(menuItem(login, u"N2"_s, u"Персонажи"_s), &QAction::triggered, this, &Tmain::N2Click);
    login->addSeparator();
    for (int tag = 0; tag < 5; ++tag) {
        QAction *entry = menuItem(login, u"log%1"_s.arg(tag + 1), QString::number(tag + 1));
        entry->setData(tag);
        connect(entry, &QAction::triggered, this, [this, tag] { log1Click(tag); });
        m_logins.append(entry);
    }
    login->addSeparator();
    connect(menuItem(login, u"N6"_s, u"Чужой компьютер"_s), &QAction::triggered, this,
            &Tmain::N6Click);

    QMenu *settings = bar->addMenu(u"Настройки"_s);
    connect(menuItem(settings, u"N16"_s, u"Основные"_s), &QAction::triggered, this,
            &Tmain::N16Click);
    connect(menuItem(settings, u"N17"_s, u"Быстрая магия"_s), &QAction::triggered, this,
            &Tmain::N17Click);
    settings->addSeparator();
    connect(menuItem(settings, u"ie1"_s, u"Интернета"_s), &QAction::triggered, this,
            &Tmain::ie1Click);

    QMenu *help = bar->addMenu(u"Справка"_s);
    connect(menuItem(help, u"N18"_s, u"Форум"_s), &QAction::triggered, this, &Tmain::N18Click);
    connect(menuItem(help, u"N7"_s, u"О программе"_s), &QAction::triggered, this, &Tmain::N7Click);

    // The keys are the hotkey hook's; the menu only shows them ("\t" puts them in the key column
    // without making them shortcuts).
    m_goods = new QMenu(this);
    m_goods->setObjectName(u"goods"_s);
    connect(menuItem(m_goods, u"N8"_s, u"Калькулятор торговца\tF5"_s), &QAction::triggered, this,
            &Tmain::N8Click);
    connect(menuItem(m_goods, u"N9"_s, u"Генератор ударов\tF6"_s), &QAction::triggered, this,
            &Tmain::N9Click);
    connect(menuItem(m_goods, u"N10"_s, u"Наемникам\tF7"_s), &QAction::triggered, this,
            &Tmain::N10Click);
    connect(menuItem(m_goods, u"E1"_s, u"Анализировать\tF8"_s), &QAction::triggered, this,
            &Tmain::E1Click);
    connect(menuItem(m_goods, u"N20"_s, u"Автодок\tF9"_s), &QAction::triggered, this,
            &Tmain::SpeedButton7Click);

    m_kompl = new KitMenu(*m_sets, this);
}

void Tmain::connectCommands()
{
    connect(m_bar, &ToolbarPanel::SpeedButton1Clicked, this, &Tmain::SpeedButton1Click);
    connect(m_bar, &ToolbarPanel::SpeedButton3Clicked, this, &Tmain::SpeedButton3Click);
    connect(m_bar, &ToolbarPanel::SpeedButton2Clicked, this, &Tmain::SpeedButton2Click);
    connect(m_bar, &ToolbarPanel::SpeedButton5Clicked, this, &Tmain::SpeedButton5Click);
    connect(m_bar, &ToolbarPanel::SpeedButton7Clicked, this, &Tmain::SpeedButton7Click);
    connect(m_bar, &ToolbarPanel::SpeedButton4Clicked, this, &Tmain::SpeedButton4Click);
    connect(m_bar, &ToolbarPanel::infoRequested, m_extra, &ExtraWindows::OpenInfoWindow);
    connect(m_bar, &ToolbarPanel::analysisRequested, m_extra, &ExtraWindows::OpenAnalysisWindow);

    connect(m_friends, &FriendsPanel::addRequested, this, [this] {
        m_friendsadd->open(centered(m_friendsadd->width(), m_friendsadd->height() + 30));
    });
    connect(m_friends, &FriendsPanel::infoRequested, m_extra, &ExtraWindows::OpenInfoWindow);

    connect(m_hooks, &PageHooks::statusTextChanged, m_panel2, &StatusPanel::setStatusText);
    connect(m_hooks, &PageHooks::progressBarChanged, m_panel2, &StatusPanel::setProgress);

    connect(m_loginmanager, &LoginManagerPanel::charactersChanged, this, &Tmain::refr);
    connect(m_opt, &OptionsPanel::picturesOffChanged, this, &Tmain::picturesOffChanged);
    connect(m_opt, &OptionsPanel::buttonPanelOnTopChanged, this, &Tmain::placeButtonPanel);
    connect(m_gen, &GenPanel::dragEnded, this, &Tmain::genDragEnded);
    connect(m_gen, &GenPanel::genClick, this, &Tmain::genClick);
}

void Tmain::FormCreate()
{
    QCoreApplication::setApplicationName(applicationTitle());
    m_random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));

    // A file that fails ends the loading there; the controls, the queue and the hook are set
    // up all the same, so the features work on whatever was loaded.
    const bool optionsLoaded = m_files.loadOptions(&m_state.Options);
    refr();
    applyOptionsToControls();
    if (optionsLoaded)
        m_files.loadTextFiles(&m_state);
    m_chat->flooderPage()->showStoredRows();
    m_autodoc->showLists();
    m_friends->showFriends();

    m_hotkeyHook = new HotkeyHook([this] { return ActiveExtraWindow() != nullptr; }, this);
    m_hotkeyHook->setCommand(Qt::Key_F5, [this] { N8Click(); });
    m_hotkeyHook->setCommand(Qt::Key_F6, [this] { N9Click(); });
    m_hotkeyHook->setCommand(Qt::Key_F7, [this] { N10Click(); });
    m_hotkeyHook->setCommand(Qt::Key_F8, [this] { E1Click(); });
    m_hotkeyHook->setCommand(Qt::Key_F9, [this] { N20Click(); });
    qApp->installEventFilter(m_hotkeyHook);
}

void Tmain::applyOptionsToControls()
{
    m_gen->move(m_state.Options.GenLeft, m_state.Options.GenTop);
    m_chat->flooderPage()->showOptions();
    m_autodoc->showOptions();
    m_fastm->showOptions();
    // Also the pictures of wb and the place of the bar of extra windows.
    m_opt->applyOptions();
}

void Tmain::refr()
{
    m_loginmanager->refr();
    const int count = m_state.Options.CharacterCount;
    for (int i = 0; i < m_logins.size(); ++i) {
        if (count > i)
            m_logins[i]->setText(m_state.Options.Logins[i].text());
        m_logins[i]->setVisible(count > i);
    }
}

bool Tmain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

void Tmain::FormResize()
{
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    m_bar->placeFindchar(frameGeometry().width());
    m_bevel1->setGeometry(0, 0, clientWidth, 2);
    m_bar->setGeometry(0, 2, clientWidth, 33);
    m_panel2->setGeometry(0, clientHeight - 17, clientWidth, 17);
    placeButtonPanel();
}

void Tmain::placeButtonPanel()
{
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    const int browserHeight = std::max(0, clientHeight - kAboveBrowser - kBelowBrowser);
    if (m_state.Options.ButtonPanelOnTop) {
        // Stacked under the toolbar; the browser follows below them.
        m_panel1->setGeometry(0, kAboveBrowser, clientWidth, 32);
        m_bevel2->setGeometry(0, kAboveBrowser + 32, clientWidth, 2);
        m_wbView->setGeometry(0, kAboveBrowser + 34, clientWidth, browserHeight);
    } else {
        m_wbView->setGeometry(0, kAboveBrowser, clientWidth, browserHeight);
        m_bevel2->setGeometry(0, clientHeight - 19, clientWidth, 2);
        m_panel1->setGeometry(0, clientHeight - kBelowBrowser, clientWidth, 32);
    }
}

QPoint Tmain::centered(const QSize &size) const
{
    return ToolPanel::centeredIn(frameGeometry().size(), size);
}

void Tmain::SpeedButton1Click()
{
    m_chat->placeAndToggle(centered(465, 315));
}

void Tmain::SpeedButton2Click()
{
    m_goods->popup(pos() + QPoint(170, 77));
}

void Tmain::SpeedButton3Click()
{
    m_friends->placeAndToggle(centered(249, 403));
}

void Tmain::SpeedButton4Click()
{
    m_hooks->reloadMainFrame();
}

void Tmain::SpeedButton5Click()
{
    m_kompl->popup(m_bar->setsMenuPosition());
}

void Tmain::SpeedButton7Click()
{
    m_autodoc->placeAndToggle(centered(326, 395));
}

void Tmain::picturesOffChanged(bool off)
{
    m_wb->setPicturesEnabled(!off);
}

void Tmain::genDragEnded(const QPoint &position)
{
    m_state.Options.GenLeft = qint16(position.x());
    m_state.Options.GenTop = qint16(position.y());
}

void Tmain::genClick()
{
    if (m_gen->Tag() != 1)
        m_blows->generate();
}

void Tmain::N20Click()
{
    m_autodoc->placeAndToggle(centered(313, 366));
}

void Tmain::N8Click()
{
    m_torg->placeAndToggle(centered(217, 270));
}

void Tmain::N9Click()
{
    m_gen->toggle(); // it keeps its place
}

void Tmain::N10Click()
{
    m_kara->placeAndToggle(centered(433, 320));
    if (!m_kara->isHidden())
        m_kara->opened();
}

void Tmain::N16Click()
{
    m_opt->placeAndToggle(centered(m_opt->width(), m_opt->height() + 40));
}

void Tmain::N17Click()
{
    m_fastm->placeAndToggle(centered(m_fastm->width(), m_fastm->height() + 40));
}

void Tmain::N2Click()
{
    m_loginmanager->selectFirstCity();
    m_loginmanager->placeAndShow(centered(249, 300));
}

void Tmain::log1Click(int tag)
{
    if (tag < 0 || tag >= m_state.Options.CharacterCount)
        return; // a hidden entry
    m_session.setCharacterSlot(tag);
    const TOptions &options = m_state.Options;
    LoginRequest(*m_wb, m_endpoints, options.Logins[tag].text(), options.Passwords[tag].text(),
                 options.Cities[tag].text());
    loadKits(tag);
    requestVersionPage();
}

void Tmain::N6Click()
{
    m_session.setCharacterSlot(GameSession::NoSlot);
    m_wb->navigate(m_endpoints.frontPageUrl());
    requestVersionPage();
    loadKits(GameSession::NoSlot);
}

void Tmain::loadKits(int slot)
{
    const Status loaded = m_sets->LoadKits(slot);
    if (!loaded.ok())
        ErrorReport::report(loaded.error());
}

void Tmain::requestVersionPage()
{
    const QUrl page = m_endpoints.versionPageUrl();
    if (page.isValid())
        m_tempVersion->navigate(page);
}

void Tmain::N7Click()
{
    AboutDialog::open(this);
}

void Tmain::N18Click()
{
    const QUrl forum = m_endpoints.forumUrl();
    if (forum.isValid())
        m_extra->OpenUrlWindow(forum);
}

void Tmain::ie1Click()
{
    auto *dialog = new InternetDialog(m_browsers, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void Tmain::E1Click()
{
    QPointer<Tmain> self(this);
    m_wb->readField(GameFrames::chatInput(), GameFrames::chatForm(), GameFrames::chatTextField(),
                    [self](const DomResult<QString> &typed) {
                        // No game page, another frame layout: nothing opens, nothing is said.
                        if (!self || self->m_closed || !typed.ok())
                            return ignoreFailure(typed);
                        self->m_extra->AnalyzeBracketedNicks(typed.value());
                    });
}

QWidget *Tmain::ActiveExtraWindow() const
{
    return m_extra->ActiveExtraWindow();
}

void Tmain::FormActivate()
{
    m_extra->SetActiveExtraWindow(nullptr);
}

void Tmain::setTrayAvailable(bool available)
{
    m_tray->setTrayAvailable(available);
    m_opt->showTrayAvailable(available);
}

void Tmain::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    // Hidden once the minimising is done, and only if the window is still minimised then.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QTimer::singleShot(0, m_tray, [this] {
            if (isMinimized())
                m_tray->ApplicationEvents1Minimize();
        });
    }
    QMainWindow::changeEvent(event);
}

void Tmain::closeEvent(QCloseEvent *event)
{
    FormClose();
    FormDestroy();
    QMainWindow::closeEvent(event);
}

void Tmain::FormClose()
{
    // Nothing is said for the player behind a closed window; the files are saved after this.
    m_closed = true;
    m_chatFlooder->stopAll();
    m_privateFlooder->stop();
    m_autodocLogic->stop();
    m_chatSender->dropPending();
    m_tray->removeIcon();
    m_extra->closeAll();
}

void Tmain::FormDestroy()
{
    if (m_saved)
        return;
    m_saved = true;
    m_files.saveAll(m_state);
}
