// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ConfigFiles.h"
#include "app/StoredState.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameSession.h"
#include "gamesite/SiteSettings.h"

#include <QMainWindow>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>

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
class HotkeyHook;
class CharacterManagerPanel;
class MercenaryPanel;
class SettingsPanel;
class PageHooks;
class PrivateFlooder;
class QAction;
class QFrame;
class QMenu;
class StatusLine;
class ToolPanel;
class MainToolbar;
class TraderPanel;
class TrayMode;
class WindowBar;
class ExtraWindows;
class NewFriendPanel;
class FriendsPanel;

// The main window: the toolbar, the game browser "wb", the bar of extra windows, the status
// line, and the tool panels over the browser. Its creation runs the start-up sequence (settings
// record, lists, text files, hotkey hook); its closing runs the shutdown sequence that saves
// them again. The panels are classes of their own; this window places, opens and closes them.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static QString applicationTitle() { return QStringLiteral("Vatrel v" VATREL_VERSION " "); }

    // `configDir` is where the files are kept (ConfigDir in the program); `browsers` builds
    // the main view and the hidden browsers, and must outlive the window.
    MainWindow(const QString &configDir, BrowserFactory &browsers, QWidget *parent = nullptr);
    ~MainWindow() override;

    StoredState &state() { return m_state; }
    HotkeyHook *hotkeyHook() const { return m_hotkeyHook; }
    const GameEndpoints &endpoints() const { return m_endpoints; }
    PageHooks *pageHooks() const { return m_hooks; }

    // The browsers: the game, private chat sends, the inventory, the version page.
    Browser *wb() const { return m_wb; }
    Browser *priv() const { return m_priv; }
    Browser *temp2() const { return m_temp2; }
    Browser *temp_() const { return m_tempVersion; }

    // The city server and the character slot of this run.
    GameSession &session() { return m_session; }
    const GameSession &session() const { return m_session; }
    // The chat automation: every line said for the player goes through chatSender().
    ChatSender *chatSender() const { return m_chatSender; }
    ChatFlooder *chatFlooder() const { return m_chatFlooder; }
    PrivateFlooder *privateFlooder() const { return m_privateFlooder; }
    Autodoc *autodoc() const { return m_autodocLogic; }
    // The game tools: the magic of the last main page, the equipment sets, the blow generator.
    QuickMagic *quickMagic() const { return m_quickMagic; }
    EquipmentSets *equipmentSets() const { return m_sets; }
    BlowGenerator *blowGenerator() const { return m_blows; }

    // The tray mode. Whether the desktop has a tray is its answer; tests set their own.
    TrayMode *trayMode() const { return m_tray; }
    void setTrayAvailable(bool available);

    // The extra browser windows and their bar.
    ExtraWindows *extraWindows() const { return m_extra; }
    // The extra browser window activated most recently, or none.
    QWidget *ActiveExtraWindow() const;

    void FormActivate();
    void FormResize();
    // Moves the bar of extra windows under the toolbar or above the status line.
    void placeButtonPanel();
    // Rebuilds the character list and the login menu entries from the record.
    void refr();

    // Commands of the toolbar, the menus and the function keys.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void N2Click();
    void log1Click(int tag);
    void N6Click();
    void N7Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N20Click();
    void ie1Click();
    // "Анализировать" (F8): analyses every player the chat input addresses.
    void E1Click();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createBrowsers(BrowserFactory &browsers);
    void createClient();
    void createChatAutomation();
    void createGameTools();
    void createExtraWindows();
    // Brings the main window to the front, unless it waits in the tray for its password.
    void bringToFront();
    void createPanels();
    void createMenus();
    void connectCommands();
    void applyOptionsToControls();
    void requestVersionPage();
    void picturesOffChanged(bool off);
    // The blow generator's button was dropped: its place is kept in the record.
    void genDragEnded(const QPoint &position);
    // A click on the blow generator's button; the click that ends a drag generates nothing.
    void genClick();
    // Offers the sets of the slot just logged in; a file that cannot be read is reported.
    void loadKits(int slot);
    // Half of the room left by a panel of `size` in the window's outer size.
    QPoint centered(const QSize &size) const;
    QPoint centered(int width, int height) const { return centered(QSize(width, height)); }

    void FormCreate();
    void FormClose();
    void FormDestroy();

    QString m_configDir;
    SiteSettings m_sites;
    GameEndpoints m_endpoints;
    GameSession m_session;
    ConfigFiles m_files;
    StoredState m_state;
    QRandomGenerator m_random; // the blow generator draws from it
    HotkeyHook *m_hotkeyHook = nullptr;
    TrayMode *m_tray = nullptr;
    bool m_saved = false;
    bool m_closed = false; // nothing opens for a late answer behind a closed window
    BrowserFactory &m_browsers;

    Browser *m_wb = nullptr;
    Browser *m_priv = nullptr;
    Browser *m_temp2 = nullptr;
    Browser *m_tempVersion = nullptr;
    PageHooks *m_hooks = nullptr;
    ChatSender *m_chatSender = nullptr;
    ChatFlooder *m_chatFlooder = nullptr;
    PrivateFlooder *m_privateFlooder = nullptr;
    Autodoc *m_autodocLogic = nullptr;
    QuickMagic *m_quickMagic = nullptr;
    EquipmentSets *m_sets = nullptr;
    BlowGenerator *m_blows = nullptr;
    ExtraWindows *m_extra = nullptr;

    QWidget *m_client = nullptr;
    QFrame *m_bevel1 = nullptr;
    MainToolbar *m_bar = nullptr;
    QWidget *m_wbView = nullptr;
    WindowBar *m_panel1 = nullptr;
    QFrame *m_bevel2 = nullptr;
    StatusLine *m_panel2 = nullptr;

    ChatPanel *m_chat = nullptr;
    FriendsPanel *m_friends = nullptr;
    NewFriendPanel *m_friendsadd = nullptr;
    CharacterManagerPanel *m_loginmanager = nullptr;
    BlowGeneratorButton *m_gen = nullptr;
    QuickMagicPanel *m_fastm = nullptr;
    TraderPanel *m_torg = nullptr;
    AutodocPanel *m_autodoc = nullptr;
    SettingsPanel *m_opt = nullptr;
    MercenaryPanel *m_kara = nullptr;

    QMenu *m_goods = nullptr;
    SetsMenu *m_kompl = nullptr;
    QList<QAction *> m_logins; // log1..log5
};
