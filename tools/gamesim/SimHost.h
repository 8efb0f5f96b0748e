// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

namespace gamesim {

// The site a request is for, from its Host header "<label>.localhost[:port]".
struct SimHost {
    QString label; // lower case; empty when the host is not of that form

    static SimHost parse(QByteArrayView host);
};

} // namespace gamesim
