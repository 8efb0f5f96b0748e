// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/FrameRef.h"

using namespace Qt::Literals::StringLiterals;

QString FrameRef::describe() const
{
    switch (m_kind) {
    case Kind::Top:
        return u"верхняя страница"_s;
    case Kind::Index:
        return u"фрейм %1"_s.arg(m_index);
    case Kind::Name:
        return u"фрейм «%1»"_s.arg(m_name);
    }
    return {};
}
