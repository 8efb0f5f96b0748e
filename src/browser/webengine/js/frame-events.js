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

    // The lines of `roots`, in order: the text of each, depth first, ended at a <br> and at
    // the edges of blocks.
    function linesOf(roots) {
        var lines = [];
        var line = '';
        function end() {
            var text = line.replace(/[ \t\n\r\f]+/g, ' ').trim();
            if (text)
                lines.push(text);
            line = '';
        }
        for (var n = 0; n < roots.length; ++n) {
            // Depth first without recursion: a page may nest elements deeper than the stack.
            var stack = [[roots[n], false]];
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
                if (BLOCKS.test(node.nodeName)) {
                    end();
                    stack.push([node, true]);
                }
                for (var c = node.childNodes.length - 1; c >= 0; --c)
                    stack.push([node.childNodes[c], false]);
            }
        }
        end();
        return lines;
    }

    // Of `nodes`, those that stand on their own: not inside another of them. Their subtrees
    // hold the rest.
    function outermost(nodes, among) {
        var roots = [];
        for (var i = 0; i < nodes.length; ++i) {
            var inside = false;
            for (var p = nodes[i].parentNode; p && !inside; p = p.parentNode)
                inside = among.has(p);
            if (!inside)
                roots.push(nodes[i]);
        }
        return roots;
    }

    // The lines a batch of mutations shows the player for the first time, in order. A page
    // adds a line in many ways: appended and then filled, filled and then ended by a <br>, or
    // the whole list written again (innerHTML +=). Each node counts once however many records
    // name it, as it stands when the batch is read; a node gone from the document, or inside
    // another node added in the batch, adds nothing of its own. Lines that the batch took out
    // and wrote again are not new: only what the page shows beyond them is.
    function addedLines(records) {
        var seen = new Set();
        var added = new Set();
        var addedInOrder = [];
        var removedBefore = new Set(); // in the document before the batch, taken out in it
        var removedInOrder = [];
        for (var r = 0; r < records.length; ++r) {
            var out = records[r].removedNodes;
            for (var o = 0; o < out.length; ++o) {
                if (seen.has(out[o]))
                    continue;
                seen.add(out[o]);
                removedBefore.add(out[o]);
                removedInOrder.push(out[o]);
            }
            var inn = records[r].addedNodes;
            for (var a = 0; a < inn.length; ++a) {
                seen.add(inn[a]);
                if (added.has(inn[a]) || !document.contains(inn[a]))
                    continue;
                added.add(inn[a]);
                addedInOrder.push(inn[a]);
            }
        }
        var lines = linesOf(outermost(addedInOrder, added));
        if (!removedInOrder.length)
            return lines;
        var shownBefore = new Map();
        linesOf(outermost(removedInOrder, removedBefore)).forEach(function (line) {
            shownBefore.set(line, (shownBefore.get(line) || 0) + 1);
        });
        return lines.filter(function (line) {
            var count = shownBefore.get(line) || 0;
            if (!count)
                return true;
            shownBefore.set(line, count - 1);
            return false;
        });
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
