// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/BrowserDataDialog.h"
#include "app/HotkeyHook.h"
#include "app/MainToolbar.h"
#include "app/StatusLine.h"
#include "autodoc/Autodoc.h"
#include "autodoc/AutodocPanel.h"
#include "base/ErrorReport.h"
#include "blowgenerator/BlowGenerator.h"
#include "blowgenerator/BlowGeneratorButton.h"
#include "browser/Browser.h"
#include "browser/BrowserFactory.h"
#include "chat/ChatSender.h"
#include "chat/HiddenReplyRelay.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/WindowBar.h"
#include "flooders/ChatFlooder.h"
#include "flooders/ChatFlooderPage.h"
#include "flooders/ChatPanel.h"
#include "flooders/PrivateFlooder.h"
#include "flooders/PrivateFlooderPage.h"
#include "friends/FriendsPanel.h"
#include "friends/NewFriendPanel.h"
#include "gamesite/GameFrames.h"
#include "gamesite/PageHooks.h"
#include "login/CharacterManagerPanel.h"
#include "login/LoginRequest.h"
#include "mercenaries/MercenaryPanel.h"
#include "quickmagic/QuickMagic.h"
#include "quickmagic/QuickMagicPanel.h"
#include "sets/EquipmentSets.h"
#include "sets/SetsMenu.h"
#include "settings/SettingsPanel.h"
#include "trader/TraderPanel.h"
#include "tray/TrayMode.h"
#include "ui/AppIcon.h"
#include "ui/ToolPanel.h"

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

MainWindow::MainWindow(const QString &configDir, BrowserFactory &browsers, QWidget *parent)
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

MainWindow::~MainWindow()
{
    FormDestroy();
}

void MainWindow::createBrowsers(BrowserFactory &browsers)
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

void MainWindow::createClient()
{
    m_client = new QWidget(this);
    m_client->setObjectName(u"client"_s);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    m_bevel1 = bevel(u"Bevel1"_s, m_client);
    m_bar = new MainToolbar(m_client);
    m_wbView = m_browsers.createView(m_wb, m_client);
    m_wbView->setObjectName(u"wb"_s);
    m_wbView->setAccessibleName(u"wb"_s);
    m_panel1 = new WindowBar(m_client);
    m_bevel2 = bevel(u"Bevel2"_s, m_client);
    m_panel2 = new StatusLine(m_client);
}

void MainWindow::createChatAutomation()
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

void MainWindow::createGameTools()
{
    m_quickMagic = new QuickMagic(*m_wb, m_state.Options, this);
    connect(m_hooks, &PageHooks::magicPageLoaded, m_quickMagic, &QuickMagic::magicPageLoaded);
    m_sets = new EquipmentSets(*m_temp2, *m_wb, m_endpoints, m_session, m_state.Options,
                               m_configDir, this);
    m_blows = new BlowGenerator(*m_wb, m_random, this);
}

void MainWindow::createExtraWindows()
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

void MainWindow::bringToFront()
{
    if (isHidden())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::createPanels()
{
    m_chat = new ChatPanel(new ChatFlooderPage(*m_chatFlooder, m_state.floodRows, m_state.Options),
                           new PrivateFlooderPage(*m_privateFlooder), m_client);

    m_friends = new FriendsPanel(m_state.Friends, *m_wb, m_client);
    m_friendsadd = new NewFriendPanel(*m_friends, m_client);

    m_loginmanager = new CharacterManagerPanel(m_state.Options, m_endpoints.cities(), m_client);

    m_gen = new BlowGeneratorButton(m_client);

    m_fastm = new QuickMagicPanel(*m_quickMagic, m_state.Options, m_client);

    m_torg = new TraderPanel(m_client);

    m_autodoc = new AutodocPanel(*m_autodocLogic, m_state.autodoc, m_state.Options, m_client);

    m_opt = new SettingsPanel(m_state.Options, m_client);
    m_opt->showTrayAvailable(m_tray->trayAvailable());

    m_kara = new MercenaryPanel(*m_chatSender, *m_wb, m_client);
}

void MainWindow::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"MainMenu1"_s);

    QMenu *login = bar->addMenu(u"Вход"_s);
    connect(menuItem(login, u"N2"_s, u"Персонажи"_s), &QAction::triggered, this,
            &MainWindow::N2Click);
    login->addSeparator();
    for (int tag = 0; tag < 5; ++tag) {
        QAction *entry = menuItem(login, u"log%1"_s.arg(tag + 1), QString::number(tag + 1));
        entry->setData(tag);
        connect(entry, &QAction::triggered, this, [this, tag] { log1Click(tag); });
        m_logins.append(entry);
    }
    login->addSeparator();
    connect(menuItem(login, u"N6"_s, u"Чужой компьютер"_s), &QAction::triggered, this,
            &MainWindow::N6Click);

    QMenu *settings = bar->addMenu(u"Настройки"_s);
    connect(menuItem(settings, u"N16"_s, u"Основные"_s), &QAction::triggered, this,
            &MainWindow::N16Click);
    connect(menuItem(settings, u"N17"_s, u"Быстрая магия"_s), &QAction::triggered, this,
            &MainWindow::N17Click);
    settings->addSeparator();
    connect(menuItem(settings, u"ie1"_s, u"Интернета"_s), &QAction::triggered, this,
            &MainWindow::ie1Click);

    QMenu *help = bar->addMenu(u"Справка"_s);
    connect(menuItem(help, u"N18"_s, u"Форум"_s), &QAction::triggered, this, &MainWindow::N18Click);
    connect(menuItem(help, u"N7"_s, u"О программе"_s), &QAction::triggered, this,
            &MainWindow::N7Click);

    // The keys are the hotkey hook's; the menu only shows them ("\t" puts them in the key column
    // without making them shortcuts).
    m_goods = new QMenu(this);
    m_goods->setObjectName(u"goods"_s);
    connect(menuItem(m_goods, u"N8"_s, u"Калькулятор торговца\tF5"_s), &QAction::triggered, this,
            &MainWindow::N8Click);
    connect(menuItem(m_goods, u"N9"_s, u"Генератор ударов\tF6"_s), &QAction::triggered, this,
            &MainWindow::N9Click);
    connect(menuItem(m_goods, u"N10"_s, u"Наемникам\tF7"_s), &QAction::triggered, this,
            &MainWindow::N10Click);
    connect(menuItem(m_goods, u"E1"_s, u"Анализировать\tF8"_s), &QAction::triggered, this,
            &MainWindow::E1Click);
    connect(menuItem(m_goods, u"N20"_s, u"Автодок\tF9"_s), &QAction::triggered, this,
            &MainWindow::SpeedButton7Click);

    m_kompl = new SetsMenu(*m_sets, this);
}

void MainWindow::connectCommands()
{
    connect(m_bar, &MainToolbar::SpeedButton1Clicked, this, &MainWindow::SpeedButton1Click);
    connect(m_bar, &MainToolbar::SpeedButton3Clicked, this, &MainWindow::SpeedButton3Click);
    connect(m_bar, &MainToolbar::SpeedButton2Clicked, this, &MainWindow::SpeedButton2Click);
    connect(m_bar, &MainToolbar::SpeedButton5Clicked, this, &MainWindow::SpeedButton5Click);
    connect(m_bar, &MainToolbar::SpeedButton7Clicked, this, &MainWindow::SpeedButton7Click);
    connect(m_bar, &MainToolbar::SpeedButton4Clicked, this, &MainWindow::SpeedButton4Click);
    connect(m_bar, &MainToolbar::infoRequested, m_extra, &ExtraWindows::OpenInfoWindow);
    connect(m_bar, &MainToolbar::analysisRequested, m_extra, &ExtraWindows::OpenAnalysisWindow);

    connect(m_friends, &FriendsPanel::addRequested, this, [this] {
        m_friendsadd->open(centered(m_friendsadd->width(), m_friendsadd->height() + 30));
    });
    connect(m_friends, &FriendsPanel::infoRequested, m_extra, &ExtraWindows::OpenInfoWindow);

    connect(m_hooks, &PageHooks::statusTextChanged, m_panel2, &StatusLine::setStatusText);
    connect(m_hooks, &PageHooks::progressBarChanged, m_panel2, &StatusLine::setProgress);

    connect(m_loginmanager, &CharacterManagerPanel::charactersChanged, this, &MainWindow::refr);
    connect(m_opt, &SettingsPanel::picturesOffChanged, this, &MainWindow::picturesOffChanged);
    connect(m_opt, &SettingsPanel::buttonPanelOnTopChanged, this, &MainWindow::placeButtonPanel);
    connect(m_gen, &BlowGeneratorButton::dragEnded, this, &MainWindow::genDragEnded);
    connect(m_gen, &BlowGeneratorButton::genClick, this, &MainWindow::genClick);
}

void MainWindow::FormCreate()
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

void MainWindow::applyOptionsToControls()
{
    m_gen->move(m_state.Options.GenLeft, m_state.Options.GenTop);
    m_chat->flooderPage()->showOptions();
    m_autodoc->showOptions();
    m_fastm->showOptions();
    // Also the pictures of wb and the place of the bar of extra windows.
    m_opt->applyOptions();
}

void MainWindow::refr()
{
    m_loginmanager->refr();
    const int count = m_state.Options.CharacterCount;
    for (int i = 0; i < m_logins.size(); ++i) {
        if (count > i)
            m_logins[i]->setText(m_state.Options.Logins[i].text());
        m_logins[i]->setVisible(count > i);
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::FormResize()
{
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    m_bar->placeFindchar(frameGeometry().width());
    m_bevel1->setGeometry(0, 0, clientWidth, 2);
    m_bar->setGeometry(0, 2, clientWidth, 33);
    m_panel2->setGeometry(0, clientHeight - 17, clientWidth, 17);
    placeButtonPanel();
}

void MainWindow::placeButtonPanel()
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

QPoint MainWindow::centered(const QSize &size) const
{
    return ToolPanel::centeredIn(frameGeometry().size(), size);
}

void MainWindow::SpeedButton1Click()
{
    m_chat->placeAndToggle(centered(465, 315));
}

void MainWindow::SpeedButton2Click()
{
    m_goods->popup(pos() + QPoint(170, 77));
}

void MainWindow::SpeedButton3Click()
{
    m_friends->placeAndToggle(centered(249, 403));
}

void MainWindow::SpeedButton4Click()
{
    m_hooks->reloadMainFrame();
}

void MainWindow::SpeedButton5Click()
{
    m_kompl->popup(m_bar->setsMenuPosition());
}

void MainWindow::SpeedButton7Click()
{
    m_autodoc->placeAndToggle(centered(326, 395));
}

void MainWindow::picturesOffChanged(bool off)
{
    m_wb->setPicturesEnabled(!off);
}

void MainWindow::genDragEnded(const QPoint &position)
{
    m_state.Options.GenLeft = qint16(position.x());
    m_state.Options.GenTop = qint16(position.y());
}

void MainWindow::genClick()
{
    if (m_gen->Tag() != 1)
        m_blows->generate();
}

void MainWindow::N20Click()
{
    m_autodoc->placeAndToggle(centered(313, 366));
}

void MainWindow::N8Click()
{
    m_torg->placeAndToggle(centered(217, 270));
}

void MainWindow::N9Click()
{
    m_gen->toggle(); // it keeps its place
}

void MainWindow::N10Click()
{
    m_kara->placeAndToggle(centered(433, 320));
    if (!m_kara->isHidden())
        m_kara->opened();
}

void MainWindow::N16Click()
{
    m_opt->placeAndToggle(centered(m_opt->width(), m_opt->height() + 40));
}

void MainWindow::N17Click()
{
    m_fastm->placeAndToggle(centered(m_fastm->width(), m_fastm->height() + 40));
}

void MainWindow::N2Click()
{
    m_loginmanager->selectFirstCity();
    m_loginmanager->placeAndShow(centered(249, 300));
}

void MainWindow::log1Click(int tag)
{
    if (tag < 0 || tag >= m_state.Options.CharacterCount)
        return; // a hidden entry
    m_session.setCharacterSlot(tag);
    const OptionsRecord &options = m_state.Options;
    LoginRequest(*m_wb, m_endpoints, options.Logins[tag].text(), options.Passwords[tag].text(),
                 options.Cities[tag].text());
    loadKits(tag);
    requestVersionPage();
}

void MainWindow::N6Click()
{
    m_session.setCharacterSlot(GameSession::NoSlot);
    m_wb->navigate(m_endpoints.frontPageUrl());
    requestVersionPage();
    loadKits(GameSession::NoSlot);
}

void MainWindow::loadKits(int slot)
{
    const Status loaded = m_sets->LoadKits(slot);
    if (!loaded.ok())
        ErrorReport::report(loaded.error());
}

void MainWindow::requestVersionPage()
{
    const QUrl page = m_endpoints.versionPageUrl();
    if (page.isValid())
        m_tempVersion->navigate(page);
}

void MainWindow::N7Click()
{
    AboutDialog::open(this);
}

void MainWindow::N18Click()
{
    const QUrl forum = m_endpoints.forumUrl();
    if (forum.isValid())
        m_extra->OpenUrlWindow(forum);
}

void MainWindow::ie1Click()
{
    auto *dialog = new BrowserDataDialog(m_browsers, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::E1Click()
{
    QPointer<MainWindow> self(this);
    m_wb->readField(GameFrames::chatInput(), GameFrames::chatForm(), GameFrames::chatTextField(),
                    [self](const DomResult<QString> &typed) {
                        // No game page, another frame layout: nothing opens, nothing is said.
                        if (!self || self->m_closed || !typed.ok())
                            return ignoreFailure(typed);
                        self->m_extra->AnalyzeBracketedNicks(typed.value());
                    });
}

QWidget *MainWindow::ActiveExtraWindow() const
{
    return m_extra->ActiveExtraWindow();
}

void MainWindow::FormActivate()
{
    m_extra->SetActiveExtraWindow(nullptr);
}

void MainWindow::setTrayAvailable(bool available)
{
    m_tray->setTrayAvailable(available);
    m_opt->showTrayAvailable(available);
}

void MainWindow::changeEvent(QEvent *event)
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

void MainWindow::closeEvent(QCloseEvent *event)
{
    FormClose();
    FormDestroy();
    QMainWindow::closeEvent(event);
}

void MainWindow::FormClose()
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

void MainWindow::FormDestroy()
{
    if (m_saved)
        return;
    m_saved = true;
    m_files.saveAll(m_state);
}
