// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// The addresses of the documents a form brought: a form the page submitted, or the program's
// own post. Loading such a document again (location.reload(), the engine's Reload) would send
// its form again: Chromium sends it without a word, and QtWebEngine lets no embedder ask. So a
// browser loads these again from their address instead, as a plain request.
class FormDocuments {
public:
    // How a navigation comes.
    enum class Arrival {
        ByForm,    // a form's submission, or the program's own post
        Again,     // a reload or a step through the history: the document stays what it was
        Otherwise, // a link, an address, a script: an ordinary request
    };

    // The addresses kept, the most recent last; older ones are forgotten.
    static constexpr int MostKept = 64;

    void navigating(const QUrl &url, Arrival arrival);
    // The addresses, without their fragments, as the events give them.
    const QStringList &addresses() const { return m_addresses; }

    static QString keyOf(const QUrl &url);

private:
    QStringList m_addresses;
};
