// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/FormElement.h"

#include <QList>
#include <QObject>

#include <array>

class Browser;
class QRandomGenerator;

// The blow generator: on the fight page of the main frame it chooses at random the zone to
// defend and the zones of up to three attacks, by clicking in each group ("defend",
// "attack0", "attack1", "attack2") the element whose value was drawn. It only chooses:
// submitting stays with the player.
class BlowGenerator : public QObject {
    Q_OBJECT

public:
    static constexpr int Zones = 5;
    // The names of the groups, in the order their values are drawn.
    static constexpr std::array<QStringView, 4> Groups = {u"defend", u"attack0", u"attack1",
                                                          u"attack2"};
    using Draw = std::array<int, 4>; // 1..Zones for each group

    // Draws from `random`, the program's one seeded generator.
    BlowGenerator(Browser &gameBrowser, QRandomGenerator &random, QObject *parent = nullptr);

    // Draws the four values once and clicks the chosen elements of every form of the main
    // frame, each only if it is still the radio button it was when the forms were read.
    // A page without forms, or one that cannot be read, is left alone.
    void generate();

    // The elements to click for `draw`, in the forms' order: in each group, those whose value
    // is the number drawn for it. Names are compared exactly, values as numbers ("3" is 3).
    // A value of one of the groups that is no number ends the list there.
    static QList<FormElement> chosen(const QList<FormElement> &elements, const Draw &draw);

private:
    // Clicks the chosen elements, those that are still as they were read.
    void click(const QList<FormElement> &elements);

    Browser &m_gameBrowser;
    QRandomGenerator &m_random;
};
