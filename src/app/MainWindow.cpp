// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/BrowserDataDialog.h"
#include "app/ChatJournalFeature.h"
#include "app/GameBrowsers.h"
#include "app/GameFeatures.h"
#include "app/HotkeyHook.h"
#include "app/MainCommands.h"
#include "app/MainMenu.h"
#include "app/MainToolbar.h"
#include "app/PageDialogBoxes.h"
#include "autodoc/AutodocPanel.h"
#include "base/ErrorReport.h"
#include "blowgenerator/BlowGenerator.h"
#include "blowgenerator/BlowGeneratorButton.h"
#include "browser/Browser.h"
#include "browser/BrowserFactory.h"
#include "chatjournal/ChatJournalPanel.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/WindowBar.h"
#include "flooders/ChatFlooderPage.h"
#include "flooders/ChatPanel.h"
#include "flooders/PrivateFlooderPage.h"
#include "friends/FriendsPanel.h"
#include "friends/NewFriendPanel.h"
#include "gamesite/GameFrames.h"
#include "gamesite/PageHooks.h"
#include "gamesite/PlayingCharacter.h"
#include "login/CharacterManagerPanel.h"
#include "login/CharacterPasswords.h"
#include "login/CharacterRoster.h"
#include "login/LoginRequest.h"
#include "login/PasswordQuestion.h"
#include "mercenaries/MercenaryPanel.h"
#include "notice/DesktopNotice.h"
#include "quickmagic/QuickMagicPanel.h"
#include "sets/EquipmentSets.h"
#include "sets/SetsMenu.h"
#include "settings/AutodocSettings.h"
#include "settings/BlowGeneratorSettings.h"
#include "settings/ChatFlooderSettings.h"
#include "settings/DisplaySettings.h"
#include "settings/PasswordPlaceFile.h"
#include "settings/QuickMagicSettings.h"
#include "settings/SettingsPanel.h"
#include "settings/TraySettings.h"
#include "trader/TraderPanel.h"
#include "tray/TrayMode.h"
#include "ui/AppIcon.h"
#include "ui/PanelControls.h"
#include "ui/PlainText.h"
#include "ui/StatusLine.h"
#include "ui/ToolPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window's place and outer size before "window.ini" says otherwise.
constexpr QRect kDesignedGeometry(229, 118, 710, 495);

// Heights around the browser: a bevel and the toolbar above it; the bar of extra windows, a
// bevel and the status line below it.
constexpr int kBevelHeight = PanelControls::BevelHeight;
constexpr int kToolbarHeight = 33;
constexpr int kWindowBarHeight = 32;
constexpr int kStatusLineHeight = 17;
constexpr int kAboveBrowser = kBevelHeight + kToolbarHeight;
constexpr int kBelowBrowser = kWindowBarHeight + kBevelHeight + kStatusLineHeight;

// The tools menu pops up under "Полезности": this far from the window's outer top left corner.
constexpr QPoint kToolsMenuOffset(170, 77);
// The panel that adds a friend is centred as this much taller than it is.
constexpr int kNewFriendExtraHeight = 30;
// The side of the program's icon on a desktop notice.
constexpr int kNoticeIconSide = 64;

} // namespace

MainWindow::MainWindow(const QString &configDir, BrowserFactory &browsers, PasswordStore *passwords,
                       QWidget *parent)
    : QMainWindow(parent), m_configDir(configDir), m_sites(SiteSettings::load(configDir)),
      m_endpoints(m_sites), m_files(configDir, m_sites.passwordKey()), m_browserFactory(browsers)
{
    setObjectName(u"main"_s);
    setWindowTitle(u"Vatrel"_s);
    setWindowIcon(AppIcon::icon());
    m_trayMode = new TrayMode(*this, TraySettings(m_state.options), this);
    m_passwords = new CharacterPasswords(m_state.options, passwords, this);
    m_askForAttention = [this] { QApplication::alert(this); };
    // The pages' own dialogs are the program's, kept back while it waits in the tray.
    m_pageDialogs =
        std::make_unique<PageDialogBoxes>([this] { return m_trayMode->inTray(); }, this);
    m_browserFactory.setPageDialogs(m_pageDialogs.get());
    m_browsers = new GameBrowsers(browsers, this);
    connect(gameBrowser(), &Browser::progressChanged, this, [this](int progress) {
        if (progress < 0 && m_versionPageDue.isValid())
            m_browsers->requestVersionPage(std::exchange(m_versionPageDue, QUrl()));
    });
    m_features = new GameFeatures(*m_browsers, m_endpoints, m_session, m_state, m_files,
                                  m_configDir, m_random, this);
    createClient();
    createExtraWindows();
    createChatJournal();
    createPanels();
    createCommandControls();
    connectPanels();
    setGeometry(kDesignedGeometry);
    restorePlacement();
    loadStateAndStartHotkeys();
}

MainWindow::~MainWindow()
{
    saveStateOnce();
    m_browserFactory.setPageDialogs(nullptr); // the factory outlives the window
}

void MainWindow::createClient()
{
    m_client = new QWidget(this);
    m_client->setObjectName(u"client"_s);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    m_toolbarRule = PanelControls::bevel(u"toolbarRule"_s, m_client);
    m_toolbar = new MainToolbar(m_client);
    m_gameView = m_browserFactory.createView(gameBrowser(), m_client);
    m_gameView->setObjectName(u"gameView"_s);
    m_gameView->setAccessibleName(u"Игра"_s);
    m_windowBar = new WindowBar(m_client);
    m_windowBarRule = PanelControls::bevel(u"windowBarRule"_s, m_client);
    m_statusLine = new StatusLine(m_client);
}

void MainWindow::createExtraWindows()
{
    m_extraWindows = new ExtraWindows(
        ExtraWindowContext{m_browserFactory, *gameBrowser(), m_endpoints, m_session,
                           DisplaySettings(m_state.options), *quickMagic(), m_configDir,
                           [this] { bringToFront(); },
                           [this](QWidget &window) { m_trayMode->showWindow(window); }},
        *m_windowBar, this);
    // Pages of the game that open a window get an extra window.
    connect(gameBrowser(), &Browser::newWindowRequested, m_extraWindows,
            &ExtraWindows::openPopupWindow);
    connect(m_extraWindows, &ExtraWindows::popupDropped, this, [this] {
        m_statusLine->setStatusText(
            u"Новое окно не открыто: уже открыто %1 окон"_s.arg(WindowTable::MaxWindows));
    });
}

void MainWindow::createChatJournal()
{
    m_chatJournal = new ChatJournalFeature(
        m_configDir, *gameBrowser(), *chatSender(),
        [this] {
            return ChatCapture::Where{characterName(), m_session.cityServer()};
        },
        this);
    connect(m_chatJournal, &ChatJournalFeature::failed, this,
            [](const QString &message) { ErrorReport::report(message); });
    connect(m_chatJournal, &ChatJournalFeature::privateLineToCharacter, this,
            &MainWindow::noticePrivateLine);

    m_notice = new DesktopNotice(QDBusConnection::sessionBus(), this);
    m_notice->setAppName(u"Vatrel"_s);
    m_notice->setIcon(AppIcon::icon().pixmap(kNoticeIconSide, kNoticeIconSide).toImage());
    m_notice->setDiscreet([this] { return m_trayMode->passwordGuards(); });
    // Without a notification service, the tray icon's message while the icon is shown; else
    // the taskbar entry asks for attention, as desktop programs do.
    m_notice->setFallback([this](const QString &title, const QString &body) {
        QSystemTrayIcon &icon = m_trayMode->icon();
        if (icon.isVisible() && QSystemTrayIcon::supportsMessages()) {
            icon.showMessage(title, body, AppIcon::icon());
            return true;
        }
        m_askForAttention();
        return true;
    });
    connect(m_notice, &DesktopNotice::clicked, this, &MainWindow::noticeClicked);
    connect(&m_trayMode->icon(), &QSystemTrayIcon::messageClicked, this,
            &MainWindow::noticeClicked);
}

QString MainWindow::characterName() const
{
    return m_features->playingCharacter()->login();
}

void MainWindow::noticePrivateLine(const QString &sender, const QString &text)
{
    // The player reads it in the chat when the window is in front.
    if (m_closed || (isActiveWindow() && !isMinimized() && !m_trayMode->inTray()))
        return;
    m_notice->notify(sender, text);
}

void MainWindow::noticeClicked()
{
    if (m_closed)
        return;
    if (m_trayMode->inTray())
        m_trayMode->iconActivated(QSystemTrayIcon::Trigger); // the password, when one is set
    else
        bringToFront();
}

void MainWindow::bringToFront()
{
    if (m_trayMode->inTray() || isHidden())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::createPanels()
{
    m_chatPanel = new ChatPanel(new ChatFlooderPage(*chatFlooder(), m_state.floodRows,
                                                    ChatFlooderSettings(m_state.options)),
                                new PrivateFlooderPage(*privateFlooder()), m_client);

    m_friendsPanel = new FriendsPanel(m_state.friends, *gameBrowser(), m_client);
    m_newFriendPanel = new NewFriendPanel(*m_friendsPanel, m_client);

    m_characterManager = new CharacterManagerPanel(m_state.options, m_endpoints.cities(), m_client);

    m_blowGeneratorButton = new BlowGeneratorButton(m_client);

    m_quickMagicPanel =
        new QuickMagicPanel(*quickMagic(), QuickMagicSettings(m_state.options), m_client);

    m_traderPanel = new TraderPanel(m_client);

    m_autodocPanel =
        new AutodocPanel(*autodoc(), m_state.autodoc, AutodocSettings(m_state.options), m_client);

    m_settingsPanel = new SettingsPanel(m_state.options, m_client);
    m_settingsPanel->showTrayAvailable(m_trayMode->trayAvailable());

    m_mercenaryPanel = new MercenaryPanel(*chatSender(), *gameBrowser(), m_client);

    m_journalPanel =
        new ChatJournalPanel(m_chatJournal->journal(), m_chatJournal->settings(), m_client);
}

void MainWindow::createCommandControls()
{
    m_menu = std::make_unique<MainMenu>(*this, menuBar());
    m_loginActions = m_menu->characterEntries();
    for (const MainCommand &command : MainCommands::all()) {
        if (!command.onToolbar())
            continue;
        QToolButton *button = m_toolbar->addButton(command.name, command.caption);
        button->setVisible(command.place != MainCommand::Place::HiddenOnToolbar);
        connect(button, &QToolButton::clicked, this, command.run);
    }
    m_setsMenu = new SetsMenu(*equipmentSets(), this);
}

void MainWindow::connectPanels()
{
    connect(m_toolbar, &MainToolbar::infoRequested, m_extraWindows, &ExtraWindows::openInfoWindow);
    connect(m_toolbar, &MainToolbar::analysisRequested, m_extraWindows,
            &ExtraWindows::openAnalysisWindow);

    connect(m_friendsPanel, &FriendsPanel::addRequested, this, [this] {
        m_newFriendPanel->open(
            centered(m_newFriendPanel->size() + QSize(0, kNewFriendExtraHeight)));
    });
    connect(m_friendsPanel, &FriendsPanel::infoRequested, m_extraWindows,
            &ExtraWindows::openInfoWindow);
    connect(m_journalPanel, &ChatJournalPanel::infoRequested, m_extraWindows,
            &ExtraWindows::openInfoWindow);
    connect(m_journalPanel, &ChatJournalPanel::settingsChanged, this, [this] {
        m_chatJournal->applySettings();
        m_notice->setEnabled(m_chatJournal->settings().notices);
    });

    connect(pageHooks(), &PageHooks::statusTextChanged, m_statusLine, &StatusLine::setStatusText);
    connect(pageHooks(), &PageHooks::progressBarChanged, m_statusLine, &StatusLine::setProgress);

    connect(m_characterManager, &CharacterManagerPanel::characterAdded, m_passwords,
            &CharacterPasswords::characterAdded);
    connect(m_characterManager, &CharacterManagerPanel::characterRemoved, m_passwords,
            &CharacterPasswords::characterRemoved);
    connect(m_passwords, &CharacterPasswords::placeChanged, this, &MainWindow::showPasswordPlace);
    connect(m_settingsPanel, &SettingsPanel::keepPasswordsInKeyringChanged, this,
            &MainWindow::storePasswordPlace);
    connect(m_characterManager, &CharacterManagerPanel::charactersChanged, this,
            &MainWindow::refreshCharacterMenu);
    connect(m_settingsPanel, &SettingsPanel::picturesOffChanged, this,
            &MainWindow::applyPicturesOff);
    connect(m_settingsPanel, &SettingsPanel::windowBarOnTopChanged, this,
            &MainWindow::placeWindowBar);
    connect(m_blowGeneratorButton, &BlowGeneratorButton::dragEnded, this,
            &MainWindow::blowGeneratorDragEnded);
    connect(m_blowGeneratorButton, &BlowGeneratorButton::clicked, this,
            &MainWindow::blowGeneratorClick);
}

void MainWindow::loadStateAndStartHotkeys()
{
    QCoreApplication::setApplicationName(applicationTitle());
    m_random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));

    // A file that fails ends the loading there; the controls, the queue and the hook are set
    // up all the same, so the features work on whatever was loaded.
    const bool optionsLoaded = m_files.loadOptions(&m_state.options);
    if (optionsLoaded) {
        const Result<bool> keepInKeyring =
            PasswordPlaceFile::read(m_configDir + PasswordPlaceFile::fileName());
        if (!keepInKeyring.ok())
            ErrorReport::report(keepInKeyring.error());
        // An unreadable choice keeps the passwords where they are.
        m_passwords->start(keepInKeyring.ok() ? keepInKeyring.value() : false);
    }
    showPasswordPlace();
    refreshCharacterMenu();
    applyOptionsToControls();
    if (optionsLoaded)
        m_files.loadTextFiles(&m_state);
    m_chatPanel->flooderPage()->showStoredRows();
    m_autodocPanel->showLists();
    m_friendsPanel->showFriends();
    m_chatJournal->start();
    m_notice->setEnabled(m_chatJournal->settings().notices);
    m_journalPanel->showSettings();

    // Keys pressed in an extra window are the page's; in the tray, nothing reaches the program.
    m_hotkeyHook = new HotkeyHook(
        [this] { return activeExtraWindow() != nullptr || m_trayMode->inTray(); }, this);
    for (const MainCommand &command : MainCommands::all()) {
        if (command.key != MainCommand::NoKey)
            m_hotkeyHook->setCommand(
                command.key, [this, run = command.keyHandler()] { std::invoke(run, this); });
    }
    qApp->installEventFilter(m_hotkeyHook);
}

void MainWindow::applyOptionsToControls()
{
    m_blowGeneratorButton->move(BlowGeneratorSettings(m_state.options).place());
    m_chatPanel->flooderPage()->showOptions();
    m_autodocPanel->showOptions();
    m_quickMagicPanel->showOptions();
    // Also the pictures of the game browser and the place of the bar of extra windows.
    m_settingsPanel->applyOptions();
}

void MainWindow::refreshCharacterMenu()
{
    m_characterManager->showCharacters();
    const QStringList logins = CharacterRoster::logins(m_state.options);
    for (int i = 0; i < m_loginActions.size(); ++i) {
        if (i < logins.size())
            m_loginActions[i]->setText(PlainText::caption(logins[i]));
        m_loginActions[i]->setVisible(i < logins.size());
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layOutClientArea();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::layOutClientArea()
{
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    m_toolbar->placeNickSearch(frameGeometry().width());
    m_toolbarRule->setGeometry(0, 0, clientWidth, kBevelHeight);
    m_toolbar->setGeometry(0, kBevelHeight, clientWidth, kToolbarHeight);
    m_statusLine->setGeometry(0, clientHeight - kStatusLineHeight, clientWidth, kStatusLineHeight);
    placeWindowBar();
}

void MainWindow::placeWindowBar()
{
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    const int browserHeight = std::max(0, clientHeight - kAboveBrowser - kBelowBrowser);
    if (DisplaySettings(m_state.options).windowBarOnTop()) {
        // Stacked under the toolbar; the browser follows below them.
        m_windowBar->setGeometry(0, kAboveBrowser, clientWidth, kWindowBarHeight);
        m_windowBarRule->setGeometry(0, kAboveBrowser + kWindowBarHeight, clientWidth,
                                     kBevelHeight);
        m_gameView->setGeometry(0, kAboveBrowser + kWindowBarHeight + kBevelHeight, clientWidth,
                                browserHeight);
    } else {
        m_gameView->setGeometry(0, kAboveBrowser, clientWidth, browserHeight);
        m_windowBarRule->setGeometry(0, clientHeight - kStatusLineHeight - kBevelHeight,
                                     clientWidth, kBevelHeight);
        m_windowBar->setGeometry(0, clientHeight - kBelowBrowser, clientWidth, kWindowBarHeight);
    }
}

QPoint MainWindow::centered(const QSize &size) const
{
    return ToolPanel::centeredIn(frameGeometry().size(), size);
}

QPoint MainWindow::commandPanelPlace(MainCommand::Handler command, const QWidget &panel) const
{
    return centered(MainCommands::panelSize(command, panel.size()));
}

void MainWindow::toggleChatPanel()
{
    m_chatPanel->placeAndToggle(commandPanelPlace(&MainWindow::toggleChatPanel, *m_chatPanel));
}

void MainWindow::popUpToolsMenu()
{
    m_menu->toolsMenu()->popup(pos() + kToolsMenuOffset);
}

void MainWindow::toggleFriendsPanel()
{
    m_friendsPanel->placeAndToggle(
        commandPanelPlace(&MainWindow::toggleFriendsPanel, *m_friendsPanel));
}

void MainWindow::reloadGameFrame()
{
    pageHooks()->reloadMainFrame();
}

void MainWindow::popUpSetsMenu()
{
    // Under its button.
    m_setsMenu->popup(
        m_toolbar->menuPositionBelow(MainCommands::of(&MainWindow::popUpSetsMenu).name));
}

void MainWindow::toggleAutodocPanel()
{
    m_autodocPanel->placeAndToggle(
        commandPanelPlace(&MainWindow::toggleAutodocPanel, *m_autodocPanel));
}

void MainWindow::applyPicturesOff(bool off)
{
    gameBrowser()->setPicturesEnabled(!off);
}

void MainWindow::blowGeneratorDragEnded(const QPoint &position)
{
    BlowGeneratorSettings(m_state.options).setPlace(position);
}

void MainWindow::blowGeneratorClick()
{
    if (!m_blowGeneratorButton->isDragging())
        blowGenerator()->generate();
}

void MainWindow::toggleAutodocPanelByKey()
{
    m_autodocPanel->placeAndToggle(
        commandPanelPlace(&MainWindow::toggleAutodocPanelByKey, *m_autodocPanel));
}

void MainWindow::toggleTraderPanel()
{
    m_traderPanel->placeAndToggle(
        commandPanelPlace(&MainWindow::toggleTraderPanel, *m_traderPanel));
}

void MainWindow::toggleBlowGenerator()
{
    m_blowGeneratorButton->toggle(); // it keeps its place
}

void MainWindow::toggleMercenaryPanel()
{
    m_mercenaryPanel->placeAndToggle(
        commandPanelPlace(&MainWindow::toggleMercenaryPanel, *m_mercenaryPanel));
    if (!m_mercenaryPanel->isHidden())
        m_mercenaryPanel->opened();
}

void MainWindow::toggleJournalPanel()
{
    m_journalPanel->placeAndToggle(
        commandPanelPlace(&MainWindow::toggleJournalPanel, *m_journalPanel));
    if (!m_journalPanel->isHidden())
        m_journalPanel->refresh();
}

void MainWindow::toggleSettingsPanel()
{
    m_settingsPanel->placeAndToggle(
        commandPanelPlace(&MainWindow::toggleSettingsPanel, *m_settingsPanel));
}

void MainWindow::toggleQuickMagicPanel()
{
    m_quickMagicPanel->placeAndToggle(
        commandPanelPlace(&MainWindow::toggleQuickMagicPanel, *m_quickMagicPanel));
}

void MainWindow::openCharacterManager()
{
    m_characterManager->selectFirstCity();
    m_characterManager->placeAndShow(
        commandPanelPlace(&MainWindow::openCharacterManager, *m_characterManager));
}

void MainWindow::logIn(int slot)
{
    const std::optional<StoredCharacter> character =
        CharacterRoster::character(m_state.options, slot);
    if (!character)
        return; // a hidden entry
    const quint64 command = ++m_loginCommand;
    if (m_passwordQuestion)
        m_passwordQuestion->close(); // asked for an earlier command
    m_passwords->passwordFor(slot, [this, slot, command, character = *character](
                                       const CharacterPasswords::Lookup &found) {
        if (command != m_loginCommand || m_closed)
            return;
        if (found.password)
            completeLogIn(slot, character, *found.password);
        else
            askForPassword(slot, character, found.why);
    });
}

void MainWindow::completeLogIn(int slot, const StoredCharacter &character, const QString &password)
{
    m_session.setCharacterSlot(slot);
    m_features->playingCharacter()->loggingIn(
        character.login,
        QString::fromLatin1(
            m_endpoints.loginPost(character.login, {}, character.cityServer).url.toEncoded()));
    sendLoginRequest(*gameBrowser(), m_endpoints, character.login, password, character.cityServer);
    loadSets(slot);
    requestVersionPage();
}

void MainWindow::askForPassword(int slot, const StoredCharacter &character, const QString &why)
{
    auto *question = new PasswordQuestion(character, why, this);
    m_passwordQuestion = question;
    const quint64 command = m_loginCommand;
    connect(question, &PasswordQuestion::answered, this,
            [this, slot, command, character](const QString &password, bool keep) {
                if (command != m_loginCommand || m_closed)
                    return;
                if (keep)
                    m_passwords->keep(character, password);
                completeLogIn(slot, character, password);
            });
    question->setWindowModality(Qt::WindowModal);
    m_trayMode->showWindow(*question);
}

void MainWindow::showPasswordPlace()
{
    m_settingsPanel->showPasswordPlace(m_passwords->keyringAvailable(),
                                       m_passwords->keepInKeyring(), m_passwords->placeText());
}

void MainWindow::storePasswordPlace(bool keepInKeyring)
{
    m_passwords->setKeepInKeyring(keepInKeyring);
    const Status stored =
        PasswordPlaceFile::write(m_configDir + PasswordPlaceFile::fileName(), keepInKeyring);
    if (!stored.ok())
        ErrorReport::report(stored.error());
    showPasswordPlace();
}

void MainWindow::logInByHand()
{
    m_session.setCharacterSlot(GameSession::NoSlot);
    m_features->playingCharacter()->forget();
    gameBrowser()->navigate(m_endpoints.frontPageUrl());
    requestVersionPage();
    loadSets(GameSession::NoSlot);
}

void MainWindow::loadSets(int slot)
{
    const Status loaded = equipmentSets()->loadSetsFile(slot);
    if (!loaded.ok())
        ErrorReport::report(loaded.error());
}

void MainWindow::requestVersionPage()
{
    const QUrl page = m_endpoints.versionPageUrl();
    if (page.isValid())
        m_versionPageDue = page;
}

void MainWindow::showAbout()
{
    AboutDialog::open(this);
}

void MainWindow::openForum()
{
    const QUrl forum = m_endpoints.forumUrl();
    if (forum.isValid())
        m_extraWindows->openUrlWindow(forum);
}

void MainWindow::openBrowserDataDialog()
{
    auto *dialog = new BrowserDataDialog(m_browserFactory, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::analyzeAddressedPlayers()
{
    QPointer<MainWindow> self(this);
    gameBrowser()->readField(GameFrames::chatInput(), GameFrames::chatForm(),
                             GameFrames::chatTextField(), [self](const DomResult<QString> &typed) {
                                 // No game page, another frame layout: nothing opens, nothing is
                                 // said.
                                 if (!self || self->m_closed || !typed.ok())
                                     return ignoreFailure(typed);
                                 self->m_extraWindows->analyzeBracketedNicks(typed.value());
                             });
}

QWidget *MainWindow::activeExtraWindow() const
{
    return m_extraWindows->activeExtraWindow();
}

void MainWindow::mainWindowActivated()
{
    m_extraWindows->setActiveExtraWindow(nullptr);
}

void MainWindow::setTrayAvailable(bool available)
{
    m_trayMode->setTrayAvailable(available);
    m_settingsPanel->showTrayAvailable(available);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        mainWindowActivated();
    // Hidden once the minimising is done, and only if the window is still minimised then.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QTimer::singleShot(0, m_trayMode, [this] {
            if (isMinimized())
                m_trayMode->hideToTray();
        });
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    stopAutomation();
    saveStateOnce();
    QMainWindow::closeEvent(event);
}

void MainWindow::stopAutomation()
{
    // Nothing is said for the player behind a closed window; the files are saved after this.
    m_closed = true;
    ++m_loginCommand; // a keyring answering late logs nobody in
    if (m_passwordQuestion)
        m_passwordQuestion->close();
    m_features->stopAutomation();
    m_trayMode->removeIcon();
    m_extraWindows->closeAll();
}

void MainWindow::saveStateOnce()
{
    if (m_saved)
        return;
    m_saved = true;
    m_chatJournal->flush();
    m_files.saveAll(m_state);
    // A file of its own, written whatever became of the others.
    savePlacement();
}

void MainWindow::restorePlacement()
{
    const std::optional<WindowPlacement> saved =
        WindowPlacement::load(m_configDir + QString::fromLatin1(WindowPlacement::FileName));
    if (saved) {
        QList<QRect> available; // the primary first
        const QScreen *primary = QGuiApplication::primaryScreen();
        for (const QScreen *screen : QGuiApplication::screens()) {
            if (screen == primary)
                available.prepend(screen->availableGeometry());
            else
                available.append(screen->availableGeometry());
        }
        // Qt's own estimate of a title bar, as QWidget::restoreGeometry takes it.
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const WindowPlacement placed = saved->onScreens(available, titleBar);
        setGeometry(placed.geometry);
        if (placed.maximized)
            setWindowState(windowState() | Qt::WindowMaximized); // shown so
    }
    m_placementAtStart = placement();
}

WindowPlacement MainWindow::placement() const
{
    return WindowPlacement{isMaximized() || isFullScreen() ? normalGeometry() : geometry(),
                           isMaximized()};
}

void MainWindow::savePlacement()
{
    // Left as it was, the window leaves the file as it was: a place brought onto a smaller
    // screen comes back when the larger one is there again.
    const WindowPlacement now = placement();
    if (now == m_placementAtStart)
        return;
    const Status saved = now.save(m_configDir + QString::fromLatin1(WindowPlacement::FileName));
    if (!saved.ok())
        ErrorReport::report(saved.error());
}
