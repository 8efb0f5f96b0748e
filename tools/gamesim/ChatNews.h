// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChatLog.h"

#include <QByteArray>
#include <QList>

namespace gamesim {

// The answer to the chat frame's question for lines said since its last: JSON in UTF-8,
// {"newest": <id>, "lines": [{"id": <id>, "html": "<line>"}, ...]}, the lines in order and the
// newest id of the whole chat, which the frame asks after next time. A JSON string carries the
// line's HTML whatever its characters, and the frame's script reads it as UTF-8 although its
// page is windows-1251.
namespace ChatNews {

QByteArray json(const QList<ChatLog::Said> &lines, qint64 newestId);

} // namespace ChatNews

} // namespace gamesim
