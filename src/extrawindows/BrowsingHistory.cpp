// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/BrowsingHistory.h"

void BrowsingHistory::visit(const QString &address)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].compare(address, Qt::CaseInsensitive) == 0) {
            m_index = int(i);
            return;
        }
    }
    if (m_index >= 0 && m_index < m_entries.size() - 1)
        m_entries.erase(m_entries.begin() + m_index + 1, m_entries.end());
    m_entries.append(address);
    m_index = int(m_entries.size()) - 1;
}

QString BrowsingHistory::backAddress() const
{
    return canGoBack() ? m_entries.at(m_index - 1) : QString();
}

QString BrowsingHistory::forwardAddress() const
{
    return canGoForward() ? m_entries.at(m_index + 1) : QString();
}
