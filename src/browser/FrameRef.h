// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Which document of a page a DOM call addresses: the top page, a frame of the top page by
// its index (counted from 0, in document order), or a frame of the top page by its name.
class FrameRef {
public:
    enum class Kind {
        Top,
        Index,
        Name
    };

    static FrameRef top() { return FrameRef(Kind::Top, 0, {}); }
    static FrameRef index(int index) { return FrameRef(Kind::Index, index, {}); }
    static FrameRef named(const QString &name) { return FrameRef(Kind::Name, 0, name); }

    Kind kind() const { return m_kind; }
    int frameIndex() const { return m_index; }
    const QString &name() const { return m_name; }

    // "top page", "frame 7", "frame \"refreshed\"": for error texts.
    QString describe() const;

    friend bool operator==(const FrameRef &, const FrameRef &) = default;

private:
    FrameRef(Kind kind, int index, const QString &name) : m_kind(kind), m_index(index), m_name(name)
    {}

    Kind m_kind;
    int m_index;
    QString m_name;
};
