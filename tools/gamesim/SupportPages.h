// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace gamesim {

// The support site's pages that the browser's own tools are tried on: downloads, a long topic
// to search, two frames to search across, links and an image, full screen and a text to spell.
namespace SupportPages {

// The two frames of twoFrames(): lines and every how many the word is in.
constexpr int kFirstFrameLines = 10;
constexpr int kSecondFrameLines = 15;
constexpr int kFramesEvery = 5;

// The list of downloads: links to a few files of "/files/<name>?size=...".
QString fileList();
// `lines` lines "Строка N: ...", the word in line N when N is a multiple of `every`: the m-th
// time in lower case, upper case, then with a capital first letter, over again. No other text
// of the page holds the word unless its own text does.
QString longTopic(int lines, const QString &word, int every);
// A frameset of two long topics of the word, 2 times in the first frame and 3 in the second.
QString twoFrames(const QString &word);
// A link to a character's information page `infoUrl` (for `nick`), a link that opens a new
// window, and the image imageLogo().
QString links(const QString &infoUrl, const QString &nick);
// A button that asks for full screen, one that leaves it, and what the page is in.
QString fullScreen();
// A form with a text area "message", spell-checked.
QString post();
// A request whose parameters are wrong: why, said on the page.
QString badRequest(const QString &why);
// The image of the links page: a 16x16 PNG.
QByteArray imageLogo();

} // namespace SupportPages

} // namespace gamesim
