// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/DomResult.h"
#include "browser/FrameRef.h"
#include "support/FakeDocument.h"
#include "support/FakeTaskQueue.h"
#include "support/FakeWeb.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class FakeBrowser;

// The load state machine of a FakeBrowser: its page and frames, the loads under way as steps in
// the browser's queue, and the events each step raises on the browser (in the order that
// FakeBrowser.h describes).
class FakeLoader {
public:
    using SlotPath = QList<int>; // frame indices from the top document; empty: the top

    FakeLoader(FakeBrowser &browser, FakeWeb &web, FakeTaskQueue &queue);
    ~FakeLoader();

    FakeDocument *top() const { return m_top.get(); }
    bool busy() const { return !m_loads.empty(); }
    bool picturesEnabled() const { return m_pictures; }
    void setPicturesEnabled(bool enabled) { m_pictures = enabled; }

    // The document a DOM call on `frame` reaches now, and its path; null and the error if none.
    FakeDocument *resolveFrame(const FrameRef &frame, SlotPath *path, QString *error) const;
    std::optional<SlotPath> pathOf(const FakeDocument &document) const;

    // A load of `request` into the frame at `path` (empty: the top page); what loaded there or
    // below stops.
    void startLoad(const SlotPath &path, const FakeRequest &request);
    void dropLoads(const SlotPath &path);
    // The page put in place at once, its frames too, without events or requests.
    void showPage(const QString &url, const FakePage &page);
    // The form's submit, as its element `clicked` was clicked.
    void submit(const FakeDocument &document, const SlotPath &path, int form, int clicked);
    // A field read as a document whose URL contains `urlFragment` is committed.
    void watchField(const QString &urlFragment, const FrameRef &frame, const QString &form,
                    const QString &field);

private:
    struct Slot {
        std::unique_ptr<FakeDocument> *document;
        quint64 *load;
    };
    struct Step {
        std::function<void()> run;
        bool last = false; // the load ends as this step starts, so busy() is false inside it
    };
    struct Load {
        SlotPath root;
        std::deque<Step> steps; // depth first: a step puts the steps it implies in front
    };
    struct Watch {
        FrameRef frame;
        QString form;
        QString field;
    };

    DomResult<QString> watchedValue(const Watch &watch, bool topCommitted) const;
    std::optional<Slot> slot(const SlotPath &path);
    bool owns(quint64 load, const SlotPath &path);
    void placeFrames(FakeDocument &document, int depth);
    static void claimFrames(FakeDocument &document, quint64 load);
    void schedule(quint64 id);
    void advanceLoad(quint64 id);
    void pushSteps(quint64 id, std::vector<Step> steps);
    Step beforeStep(quint64 id, const SlotPath &path, const FakeRequest &request);
    void commit(quint64 id, const SlotPath &path, const FakeRequest &request);
    void reportWatchedFields(const SlotPath &committed, const QString &url);
    void fetchImages(quint64 id, const SlotPath &path);

    FakeBrowser &m_browser;
    FakeWeb &m_web;
    FakeTaskQueue &m_queue;
    std::unique_ptr<FakeDocument> m_top;
    quint64 m_topLoad = 0;
    bool m_pictures = true;
    std::map<quint64, Load> m_loads;
    quint64 m_nextLoad = 1;
    std::map<QString, Watch> m_watches; // by URL fragment
};
