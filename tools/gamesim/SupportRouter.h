// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SimResponse.h"
#include "World.h"

#include <QByteArray>

namespace gamesim {

class FormQuery;

// Answers the support site: the forum, the version page, the downloads and the pages the
// browser's own tools are tried on.
class SupportRouter {
public:
    SupportRouter(const World &world, quint16 port);

    SimResponse answer(const QByteArray &path, const QByteArray &query) const;

private:
    // "/files/<name>?size=N&rate=B&failAt=N"
    SimResponse download(const QByteArray &escapedName, const QByteArray &query) const;
    // "/forum/long.php?lines=N&word=W&every=K"
    SimResponse longTopic(const FormQuery &fields) const;
    SimResponse links() const;

    const World &m_world;
    quint16 m_port;
};

} // namespace gamesim
