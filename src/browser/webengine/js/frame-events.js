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
        var send = function (report) {
            if (bridge)
                report(bridge);
            else
                queue.push(report);
        };
        window.__vatrelWatches = null; // not known yet
        window.__vatrelLineWatches = null;
        window.__vatrelFrameEvent = function (kind, url, top, known, fields) {
            send(function (b) {
                b.report(kind, url, top, known, fields);
            });
        };
        window.__vatrelLines = function (frame, lines) {
            send(function (b) {
                b.reportLines(frame, lines);
            });
        };
        // The browser calls this when it has put its line watches here: frames committed before
        // then start theirs now.
        window.__vatrelStartLineWatches = function () {
            for (var i = 0; i < window.frames.length; ++i) {
                try {
                    if (window.frames[i].__vatrelStartLineWatch)
                        window.frames[i].__vatrelStartLineWatch();
                } catch (e) {
                    // A frame of another origin.
                }
            }
        };
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge = channel.objects.frameEvents;
            for (var i = 0; i < queue.length; ++i)
                queue[i](bridge);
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

    // Lines added to a watched frame's document after it was parsed (the page's own lines at
    // load are not new), told in order, each once, in one report per run of the page's script.
    // A line ends at a <br> and at the start and end of a block; blanks are collapsed as the
    // page shows them.
    var BLOCKS = /^(ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|DD|DIV|DL|DT|FIELDSET|FIGURE|FOOTER|FORM|H[1-6]|HEADER|HR|LI|MAIN|NAV|OL|P|PRE|SECTION|TABLE|TBODY|TD|TFOOT|TH|THEAD|TR|UL)$/;
    var SKIPPED = /^(SCRIPT|STYLE|NOSCRIPT|TEMPLATE|HEAD|TITLE)$/;
    var lineWatch = null; // the watch's frame, once this document is watched

    function addedLines(records) {
        var lines = [];
        var line = '';
        function end() {
            var text = line.replace(/[ \t\n\r\f]+/g, ' ').trim();
            if (text)
                lines.push(text);
            line = '';
        }
        for (var r = 0; r < records.length; ++r) {
            var added = records[r].addedNodes;
            for (var n = 0; n < added.length; ++n) {
                // Depth first without recursion: a page may nest elements deeper than the stack.
                var stack = [[added[n], false]];
                while (stack.length) {
                    var item = stack.pop();
                    var node = item[0];
                    if (item[1]) { // leaving a block
                        end();
                        continue;
                    }
                    if (node.nodeType === 3) {
                        line += node.data;
                        continue;
                    }
                    if (node.nodeType !== 1 || SKIPPED.test(node.nodeName))
                        continue;
                    if (node.nodeName === 'BR') {
                        end();
                        continue;
                    }
                    var block = BLOCKS.test(node.nodeName);
                    if (block) {
                        end();
                        stack.push([node, true]);
                    }
                    for (var c = node.childNodes.length - 1; c >= 0; --c)
                        stack.push([node.childNodes[c], false]);
                }
            }
        }
        end();
        return lines;
    }

    function observeLines() {
        new MutationObserver(function (records) {
            var lines = addedLines(records);
            if (!lines.length)
                return;
            try {
                window.top.__vatrelLines(lineWatch, lines);
            } catch (e) {
                // The top document went.
            }
        }).observe(document, { childList: true, subtree: true });
    }

    function startLineWatch() {
        if (lineWatch)
            return;
        var watches;
        try {
            watches = window.top.__vatrelLineWatches;
        } catch (e) {
            return;
        }
        if (!watches || String(window.location.href) === 'about:blank')
            return;
        for (var i = 0; i < watches.length; ++i) {
            var found = domCall({ frame: watches[i], op: 'isWindow', window: window }, window.top);
            if (found.ok && found.value) {
                lineWatch = watches[i];
                break;
            }
        }
        if (!lineWatch)
            return;
        if (document.readyState === 'loading')
            document.addEventListener('DOMContentLoaded', observeLines);
        else
            observeLines();
    }
    window.__vatrelStartLineWatch = startLineWatch;

    report('created');
    startLineWatch();
    window.addEventListener('load', function () {
        report('complete');
    });
    window.addEventListener('input', edited, true);
    window.addEventListener('change', edited, true);
})
