// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chatjournal/ChatCapture.h"
#include "chatjournal/ChatJournal.h"
#include "chatjournal/JournalSettings.h"

#include <QObject>
#include <QString>

#include <functional>

class Browser;
class ChatSender;

// The chat journal of the main window: its settings file, the journal in the configuration
// directory, and the capture of the game browser's chat frame and of the lines the program
// says. Nothing is captured before start().
class ChatJournalFeature : public QObject {
    Q_OBJECT

public:
    static QString journalFileName() { return QStringLiteral("chat.sqlite"); }

    ChatJournalFeature(const QString &configDir, Browser &gameBrowser, ChatSender &sender,
                       std::function<ChatCapture::Where()> whereNow, QObject *parent = nullptr);

    JournalSettings &settings() { return m_settings; }
    ChatJournal &journal() { return m_journal; }
    ChatCapture &capture() { return m_capture; }

    // Reads the settings and, when the journal is on, starts opening it (dropping the lines
    // older than the retention) and capturing; the window does not wait for the open.
    void start();
    // The settings were changed: saves them and follows them. Switched on, the journal opens
    // if it is not open, however an earlier attempt ended.
    void applySettings();
    // Writes the lines gathered, once the journal has opened; the program is ending.
    void flush() { m_journal.flush(); }

Q_SIGNALS:
    // The journal or its settings could not be read or written; Russian, ready to show.
    void failed(const QString &message);
    // A private line to the character logged in, said by someone else.
    void privateLineToCharacter(const QString &sender, const QString &text);

private:
    void openIfOn();

    QString m_settingsPath;
    JournalSettings m_settings;
    ChatJournal m_journal;
    ChatCapture m_capture;
    Browser &m_gameBrowser;
    bool m_wasOn = false; // the journal was on at the last start() or applySettings()
};
