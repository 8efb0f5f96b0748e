// Injected into every frame of every page, in the application's isolated world, at document
// creation. Reports each document's commit ("created") and its load event ("complete") to the
// browser through the QWebChannel of the top frame. Page scripts live in another world and
// cannot call the reporter, so a page cannot forge these events.
(function () {
    'use strict';
    var isTop = window === window.top;

    if (isTop) {
        // Only the top frame has qt.webChannelTransport. Events of every frame queue here
        // until the channel is open.
        var queue = [];
        var bridge = null;
        window.__vatrelFrameEvent = function (kind, url, top) {
            if (bridge)
                bridge.report(kind, url, top);
            else
                queue.push([kind, url, top]);
        };
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge = channel.objects.frameEvents;
            for (var i = 0; i < queue.length; ++i)
                bridge.report(queue[i][0], queue[i][1], queue[i][2]);
            queue = null;
        });
    }

    function report(kind) {
        var url = String(window.location.href);
        if (url === 'about:blank' && !isTop)
            return; // the empty document a frame holds before its own one arrives
        try {
            window.top.__vatrelFrameEvent(kind, url, isTop);
        } catch (e) {
            // A frame of another origin cannot reach the top frame: its events are not reported.
        }
    }

    report('created');
    window.addEventListener('load', function () {
        report('complete');
    });
})();
