// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The addresses an extra window's browser was asked to open, oldest first, each at most once
// (letter case ignored), and the position of the current one.
//
// Back and forward only ask for an address; it is the navigation that follows which moves the
// position, when visit() finds the address in the list.
class BrowsingHistory {
public:
    // A navigation to `address` starts. A known address becomes the current one; a new one
    // drops every entry after the current one and is appended.
    void visit(const QString &address);

    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index >= 0 && m_index < m_entries.size() - 1; }
    // The addresses back and forward lead to; empty when there is none.
    QString backAddress() const;
    QString forwardAddress() const;

    const QStringList &entries() const { return m_entries; }
    // -1 while the list is empty.
    int historyIndex() const { return m_index; }

private:
    QStringList m_entries;
    int m_index = -1;
};
