// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "blowgenerator/BlowGenerator.h"

#include "browser/Browser.h"
#include "gamesite/GameFrames.h"

#include <QPointer>
#include <QRandomGenerator>

BlowGenerator::BlowGenerator(Browser &gameBrowser, QRandomGenerator &random, QObject *parent)
    : QObject(parent), m_gameBrowser(gameBrowser), m_random(random)
{}

void BlowGenerator::generate()
{
    Draw draw;
    for (int &value : draw)
        value = int(m_random.bounded(1, Zones + 1));
    m_gameBrowser.formElements(GameFrames::mainGame(),
                               [self = QPointer<BlowGenerator>(this),
                                draw](const DomResult<QList<FormElement>> &elements) {
                                   if (self && elements.ok())
                                       self->click(chosen(elements.value(), draw));
                               });
}

void BlowGenerator::click(const QList<FormElement> &elements)
{
    if (elements.isEmpty())
        return;
    // The page may have changed since it was read (a refresh, the player's own click, a
    // script): only a radio button still as it was read gets clicked, never whatever took its
    // place, so the generator cannot submit the form.
    m_gameBrowser.clickRadioButtons(GameFrames::mainGame(), elements, ignoreFailure<int>);
}

QList<FormElement> BlowGenerator::chosen(const QList<FormElement> &elements, const Draw &draw)
{
    QList<FormElement> clicks;
    for (const FormElement &element : elements) {
        for (size_t group = 0; group < Groups.size(); ++group) {
            if (element.name != Groups[group])
                continue;
            bool number = false;
            const double value = element.value.toDouble(&number);
            if (!number)
                return clicks; // the clicks chosen so far are still made
            if (value == draw[group])
                clicks.append(element);
        }
    }
    return clicks;
}
