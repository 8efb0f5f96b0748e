// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Injected into every frame of every page, in the application's isolated world, at document
// creation. Reports each document's commit ("created") and its load event ("complete") to the
// browser through the QWebChannel of the top frame, and the player's first edit of a form field
// ("edited"). Page scripts live in another world and cannot call the reporter, so a page cannot
// forge these events.
//
// A function expression, applied to the DOM call function. The browser puts its watched fields
// into the top frame as window.__vatrelWatches ([{fragment, call}]) once that frame exists; a
// frame committed later whose address contains a watch's fragment carries the answer of the
// watch's call, made at once, before the new document's own scripts run.
(function (domCall) {
    'use strict';
    var isTop = window === window.top;

    if (isTop) {
        // The browser's DOM calls run in this world of the top frame: the function is compiled
        // once per document, and stays out of sight of the page's scripts.
        window.__vatrelCall = domCall;
        // Only the top frame has qt.webChannelTransport. Events of every frame queue here
        // until the channel is open.
        var queue = [];
        var bridge = null;
        window.__vatrelWatches = null; // not known yet
        window.__vatrelFrameEvent = function (kind, url, top, known, fields) {
            if (bridge)
                bridge.report(kind, url, top, known, fields);
            else
                queue.push([kind, url, top, known, fields]);
        };
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge = channel.objects.frameEvents;
            for (var i = 0; i < queue.length; ++i)
                bridge.report(queue[i][0], queue[i][1], queue[i][2], queue[i][3], queue[i][4]);
            queue = null;
        });
    }

    function watchedFields(watches, url) {
        var fields = [];
        for (var i = 0; i < watches.length; ++i) {
            var watch = watches[i];
            if (url.indexOf(watch.fragment) >= 0)
                fields.push({ fragment: watch.fragment, answer: domCall(watch.call, window.top) });
        }
        return fields;
    }

    function report(kind) {
        var url = String(window.location.href);
        if (url === 'about:blank' && !isTop)
            return; // the empty document a frame holds before its own one arrives
        try {
            var top = window.top;
            var watches = kind === 'created' && !isTop ? top.__vatrelWatches : null;
            top.__vatrelFrameEvent(kind, url, isTop, !!watches, watches ? watchedFields(watches, url) : []);
        } catch (e) {
            // A frame of another origin cannot reach the top frame: its events are not reported.
        }
    }

    // The player's own edit of a form field, in this frame or in any other that reaches the top
    // one, is told once per top document ("edited"): an extra window's page holding edits is
    // frozen while out of use, not discarded and loaded again without them. Events a page script
    // makes up are no player's.
    function edited(event) {
        if (!event.isTrusted)
            return;
        try {
            var top = window.top;
            if (top.__vatrelEdited)
                return;
            top.__vatrelEdited = true;
            top.__vatrelFrameEvent('edited', String(window.location.href), isTop, false, []);
        } catch (e) {
            // A frame of another origin cannot reach the top frame.
        }
    }

    report('created');
    window.addEventListener('load', function () {
        report('complete');
    });
    window.addEventListener('input', edited, true);
    window.addEventListener('change', edited, true);
})
