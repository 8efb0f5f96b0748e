// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ConfigFiles.h"
#include "app/GameBrowsers.h"
#include "app/GameFeatures.h"
#include "app/MainCommand.h"
#include "app/StoredState.h"
#include "app/WindowPlacement.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameSession.h"
#include "gamesite/SiteSettings.h"
#include "login/StoredCharacter.h"

#include <QMainWindow>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class Autodoc;
class BlowGenerator;
class EquipmentSets;
class QuickMagicPanel;
class SetsMenu;
class QuickMagic;
class AutodocPanel;
class Browser;
class BrowserFactory;
class ChatFlooder;
class ChatPanel;
class ChatSender;
class BlowGeneratorButton;
class ChatJournalFeature;
class ChatJournalPanel;
class DesktopNotice;
class HotkeyHook;
class MainMenu;
class CharacterManagerPanel;
class CharacterPasswords;
class PasswordQuestion;
class PasswordStore;
class MercenaryPanel;
class SettingsPanel;
class PageDialogBoxes;
class PageHooks;
class PrivateFlooder;
class QAction;
class QFrame;
class StatusLine;
class ToolPanel;
class MainToolbar;
class TraderPanel;
class TrayMode;
class WindowBar;
class ExtraWindows;
class NewFriendPanel;
class FriendsPanel;

// The main window: the toolbar, the game view, the bar of extra windows, the status line, and
// the tool panels over the view. It holds the browsers (GameBrowsers) and the features that
// need no widget (GameFeatures), and gives them their panels, menus, keys and commands. Its
// creation runs the start-up sequence (settings record, lists, text files, hotkey hook); its
// closing runs the shutdown sequence that saves them again. The panels are classes of their
// own; this window places, opens and closes them.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static QString applicationTitle() { return QStringLiteral("Vatrel v" VATREL_VERSION " "); }

    // `configDir` is where the files are kept (ConfigDir in the program); `browsers` builds
    // the main view and the hidden browsers, and must outlive the window. `passwords` is the
    // desktop's keyring, which must outlive the window too; without one the settings record
    // keeps the characters' passwords.
    MainWindow(const QString &configDir, BrowserFactory &browsers,
               PasswordStore *passwords = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    StoredState &state() { return m_state; }
    HotkeyHook *hotkeyHook() const { return m_hotkeyHook; }
    const GameEndpoints &endpoints() const { return m_endpoints; }
    PageHooks *pageHooks() const { return m_features->pageHooks(); }

    // The browsers: the game, private chat sends, the inventory, the version page.
    Browser *gameBrowser() const { return m_browsers->game(); }
    Browser *privateChatBrowser() const { return m_browsers->privateChat(); }
    Browser *setsBrowser() const { return m_browsers->sets(); }

    // The city server and the character slot of this run.
    GameSession &session() { return m_session; }
    const GameSession &session() const { return m_session; }
    // The chat automation: every line said for the player goes through chatSender().
    ChatSender *chatSender() const { return m_features->chatSender(); }
    ChatFlooder *chatFlooder() const { return m_features->chatFlooder(); }
    PrivateFlooder *privateFlooder() const { return m_features->privateFlooder(); }
    Autodoc *autodoc() const { return m_features->autodoc(); }
    // The game tools: the magic of the last main page, the equipment sets, the blow generator.
    QuickMagic *quickMagic() const { return m_features->quickMagic(); }
    EquipmentSets *equipmentSets() const { return m_features->equipmentSets(); }
    BlowGenerator *blowGenerator() const { return m_features->blowGenerator(); }

    CharacterPasswords *characterPasswords() const { return m_passwords; }

    // The tray mode. Whether the desktop has a tray is its answer; tests set their own.
    TrayMode *trayMode() const { return m_trayMode; }
    void setTrayAvailable(bool available);
    // How the window asks for the player's attention when no notice can be shown; tests set
    // their own.
    void setAttentionRequest(std::function<void()> askForAttention)
    {
        m_askForAttention = std::move(askForAttention);
    }

    // The chat journal, and the desktop notices of private lines it tells of.
    ChatJournalFeature *chatJournal() const { return m_chatJournal; }
    DesktopNotice *desktopNotice() const { return m_notice; }

    // The extra browser windows and their bar.
    ExtraWindows *extraWindows() const { return m_extraWindows; }
    // The extra browser window activated most recently, or none.
    QWidget *activeExtraWindow() const;

    void mainWindowActivated();
    void layOutClientArea();
    // Moves the bar of extra windows under the toolbar or above the status line.
    void placeWindowBar();
    // Rebuilds the character list and the login menu entries from the record.
    void refreshCharacterMenu();

    // Commands of the toolbar, the menus and the function keys; MainCommands has each one's
    // control, caption, key and panel size.
    void toggleChatPanel();
    void popUpToolsMenu();
    void toggleFriendsPanel();
    void reloadGameFrame();
    void popUpSetsMenu();
    void toggleAutodocPanel();
    void openCharacterManager();
    // Logs in the stored character of `slot`; nothing for an empty slot. A password kept in the
    // keyring is waited for; when none can be had, the player is asked for it.
    void logIn(int slot);
    void logInByHand();
    void showAbout();
    void toggleTraderPanel();
    void toggleBlowGenerator();
    void toggleMercenaryPanel();
    void toggleSettingsPanel();
    void toggleQuickMagicPanel();
    void openForum();
    // F9: the autodoc panel at the key's own size.
    void toggleAutodocPanelByKey();
    void openBrowserDataDialog();
    // "Анализировать" (F8): analyses every player the chat input addresses.
    void analyzeAddressedPlayers();
    // "Журнал чата" (F4).
    void toggleJournalPanel();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createClient();
    void createExtraWindows();
    void createChatJournal();
    // The login of the character who plays now; empty when not known (a login by hand).
    QString characterName() const;
    // A private line reached the character while the window was not the active one.
    void noticePrivateLine(const QString &sender, const QString &text);
    // The player clicked a notice: the window comes back, through the restore password.
    void noticeClicked();
    // Brings the main window to the front, unless it waits in the tray for its password.
    void bringToFront();
    void createPanels();
    // The menus, the toolbar's buttons and the sets menu; the keys come with the hotkey hook.
    void createCommandControls();
    void connectPanels();
    void applyOptionsToControls();
    // Asks for the version page once the game's load under way has ended, so that the page
    // does not compete with the game's frames.
    void requestVersionPage();
    // Pictures of the game browser go off or on.
    void applyPicturesOff(bool off);
    // The blow generator's button was dropped: its place is kept in the record.
    void blowGeneratorDragEnded(const QPoint &position);
    // A click on the blow generator's button; the click that ends a drag generates nothing.
    void blowGeneratorClick();
    // Offers the sets of the slot just logged in; a file that cannot be read is reported.
    void loadSets(int slot);
    // Half of the room left by a panel of `size` in the window's outer size.
    QPoint centered(const QSize &size) const;
    // Where `command` opens `panel`: centred at the size MainCommands gives the command.
    QPoint commandPanelPlace(MainCommand::Handler command, const QWidget &panel) const;

    // Sends the login of `character` in `slot` with `password`.
    void completeLogIn(int slot, const StoredCharacter &character, const QString &password);
    // No password could be had for the login command: the player is asked, and told `why`.
    void askForPassword(int slot, const StoredCharacter &character, const QString &why);
    void showPasswordPlace();
    void storePasswordPlace(bool keepInKeyring);

    void loadStateAndStartHotkeys();
    void stopAutomation();
    void saveStateOnce();
    // The size, place and maximised state of the last run, brought onto today's screens.
    void restorePlacement();
    WindowPlacement placement() const;
    // Writes "window.ini" when the window was moved, resized, maximised or restored.
    void savePlacement();

    QString m_configDir;
    SiteSettings m_sites;
    GameEndpoints m_endpoints;
    GameSession m_session;
    ConfigFiles m_files;
    StoredState m_state;
    WindowPlacement m_placementAtStart;
    QRandomGenerator m_random; // the blow generator draws from it
    HotkeyHook *m_hotkeyHook = nullptr;
    TrayMode *m_trayMode = nullptr;
    bool m_saved = false;
    bool m_closed = false; // nothing opens for a late answer behind a closed window
    CharacterPasswords *m_passwords = nullptr;
    // Counts login commands: a keyring's late answer to an earlier one logs nobody in.
    quint64 m_loginCommand = 0;
    QPointer<PasswordQuestion> m_passwordQuestion;
    BrowserFactory &m_browserFactory;
    std::unique_ptr<PageDialogBoxes> m_pageDialogs;
    std::function<void()> m_askForAttention;

    GameBrowsers *m_browsers = nullptr;
    QUrl m_versionPageDue; // asked for after the game's load ends; empty: none
    GameFeatures *m_features = nullptr;
    ExtraWindows *m_extraWindows = nullptr;

    QWidget *m_client = nullptr;
    QFrame *m_toolbarRule = nullptr;
    MainToolbar *m_toolbar = nullptr;
    QWidget *m_gameView = nullptr;
    WindowBar *m_windowBar = nullptr;
    QFrame *m_windowBarRule = nullptr;
    StatusLine *m_statusLine = nullptr;

    ChatPanel *m_chatPanel = nullptr;
    FriendsPanel *m_friendsPanel = nullptr;
    NewFriendPanel *m_newFriendPanel = nullptr;
    CharacterManagerPanel *m_characterManager = nullptr;
    BlowGeneratorButton *m_blowGeneratorButton = nullptr;
    QuickMagicPanel *m_quickMagicPanel = nullptr;
    TraderPanel *m_traderPanel = nullptr;
    AutodocPanel *m_autodocPanel = nullptr;
    SettingsPanel *m_settingsPanel = nullptr;
    MercenaryPanel *m_mercenaryPanel = nullptr;
    ChatJournalFeature *m_chatJournal = nullptr;
    ChatJournalPanel *m_journalPanel = nullptr;
    DesktopNotice *m_notice = nullptr;

    std::unique_ptr<MainMenu> m_menu;
    SetsMenu *m_setsMenu = nullptr;
    // The login menu's entries of the first five stored characters: the record holds six, but
    // the menu has always offered five.
    QList<QAction *> m_loginActions;
};
