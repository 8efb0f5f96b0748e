// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One DOM call. Evaluated as a function expression and applied to a JSON argument
// {frame: {kind, index, name}, op, ...} and, optionally, the window the frame is counted from
// (by default this world's window). Returns {ok: true, value} or {ok: false, kind, detail}; it
// never throws. Forms, fields and frames are found by their name as written, else by the first
// name that differs only in case, as the game's pages do not keep one casing.
// A text read longer than `part` characters is kept in this world under the number `keepAs` and
// answered as {kept, length}; textPart calls then fetch it piece by piece, since the engine
// converts each answer in one go on the application's main thread. A text nobody fetches goes
// with this world, when the top document does.
(function (a, root) {
    'use strict';
    root = root || window;
    function fail(kind, detail) {
        return { ok: false, kind: kind, detail: detail === undefined ? '' : String(detail) };
    }
    function done(value) {
        return { ok: true, value: value === undefined ? '' : value };
    }
    function text(value) {
        return value === undefined || value === null ? '' : String(value);
    }
    // The first of `items` whose name is `name`, else the first whose name differs only in case.
    function byName(items, nameOf, name) {
        var lower = String(name).toLowerCase();
        var loose = null;
        for (var i = 0; i < items.length; ++i) {
            var own;
            try {
                own = nameOf(items[i]);
            } catch (e) {
                continue; // a frame of another origin: its name cannot be read
            }
            if (own === name)
                return items[i];
            if (loose === null && typeof own === 'string' && own.toLowerCase() === lower)
                loose = items[i];
        }
        return loose;
    }
    function frameWindow(frame) {
        if (frame.kind === 'top')
            return root;
        var frames = root.frames;
        if (frame.kind === 'index')
            return frame.index >= 0 && frame.index < frames.length ? frames[frame.index] : null;
        var list = [];
        for (var i = 0; i < frames.length; ++i)
            list.push(frames[i]);
        return byName(list, function (w) { return w.name; }, frame.name);
    }
    function keptIfLong(value) {
        if (!a.part || value.length <= a.part)
            return value;
        var store = window.__vatrelTexts || (window.__vatrelTexts = {});
        store[a.keepAs] = value;
        return { kept: a.keepAs, length: value.length };
    }
    // The characters of a kept text from `from`, at most `part` of them, never ending between
    // the halves of a surrogate pair (each half alone would arrive as U+FFFD).
    function textPart() {
        var store = window.__vatrelTexts;
        var value = store ? store[a.kept] : undefined;
        if (value === undefined)
            return fail('notLoaded'); // the top document went, and this world with it
        var end = Math.min(value.length, a.from + a.part);
        if (end < value.length && end - a.from > 1 && (value.charCodeAt(end - 1) & 0xFC00) === 0xD800)
            --end;
        if (end >= value.length)
            delete store[a.kept];
        return done({ text: value.slice(a.from, end), next: end });
    }
    function attribute(element) {
        return element.getAttribute('name') || element.id;
    }
    function field(d) {
        var form = d.forms.namedItem(a.form) || byName(d.forms, attribute, a.form);
        if (!form)
            return fail('form');
        var element = form.elements.namedItem(a.field);
        if (element && element.length !== undefined && element.tagName === undefined)
            element = element[0]; // several fields of that name: the first
        if (!element)
            element = byName(form.elements, attribute, a.field);
        return element ? element : fail('field');
    }

    try {
        if (a.op === 'textPart')
            return textPart();
        var w = frameWindow(a.frame);
        if (a.op === 'isWindow') // whether the frame is the window `a.window`
            return done(w === a.window);
        if (!w)
            return fail('frame');
        var d;
        try {
            d = w.document;
        } catch (e) {
            return fail('notLoaded');
        }
        // A document still waiting for its first bytes has no root element yet; its address
        // can be read and it can be sent elsewhere or loaded again all the same.
        var navigation = a.op === 'location' || a.op === 'setLocation' || a.op === 'reload';
        if (!d || (!d.documentElement && !navigation))
            return fail('notLoaded');

        switch (a.op) {
        case 'rootHtml':
            return done(keptIfLong(d.documentElement.innerHTML));
        case 'rootHtmlContains': {
            var html = d.documentElement.innerHTML;
            for (var k = 0; k < a.texts.length; ++k) {
                if (html.indexOf(a.texts[k]) >= 0)
                    return done(true);
            }
            return done(false);
        }
        case 'rootHtmlUpTo': {
            var all = d.documentElement.innerHTML;
            var at = -1;
            for (var n = 0; n < a.count; ++n) {
                at = all.indexOf(a.marker, at + 1);
                if (at < 0)
                    break;
            }
            return done(at < 0 ? { text: keptIfLong(all), whole: true }
                                : { text: keptIfLong(all.slice(0, at)), whole: false });
        }
        case 'bodyHtml':
            return d.body ? done(keptIfLong(d.body.innerHTML)) : fail('notLoaded');
        case 'readField': {
            var f = field(d);
            return f.ok === false ? f : done(text(f.value));
        }
        case 'writeField': {
            var g = field(d);
            if (g.ok === false)
                return g;
            g.value = a.value;
            return done();
        }
        case 'location':
            return done(text(d.location.href));
        case 'setLocation': {
            // An anchor of the frame's own document resolves the address against that
            // document and encodes its query in the document's charset, as a link would.
            var link = d.createElement('a');
            link.href = a.url;
            d.location.href = link.href;
            return done();
        }
        case 'reload': {
            // A document a form brought comes again from its address, as a plain request:
            // reloaded, it would send its form again without asking anyone.
            var here = String(w.location.href);
            if ((a.asAddress || []).indexOf(here.split('#')[0]) >= 0)
                w.location.replace(here);
            else
                w.location.reload();
            return done();
        }
        case 'selection':
            return done(w.getSelection ? text(w.getSelection()) : '');
        case 'formElements': {
            var list = [];
            for (var i = 0; i < d.forms.length; ++i) {
                var elements = d.forms[i].elements;
                for (var j = 0; j < elements.length; ++j)
                    list.push({ form: i, index: j, name: text(elements[j].name),
                                value: text(elements[j].value) });
            }
            return done(list);
        }
        case 'click': {
            var form = d.forms[a.form];
            var element = form ? form.elements[a.index] : null;
            if (!element)
                return fail('element');
            element.click();
            return done();
        }
        case 'clickRadios': {
            // Each one is checked right before its click: the click before may have run a
            // script of the page that reshaped the form.
            var clicked = 0;
            for (var c = 0; c < a.elements.length; ++c) {
                var wanted = a.elements[c];
                var owner = d.forms[wanted.form];
                var radio = owner ? owner.elements[wanted.index] : null;
                if (radio && radio.type === 'radio' && text(radio.name) === wanted.name &&
                    text(radio.value) === wanted.value) {
                    radio.click();
                    ++clicked;
                }
            }
            return done(clicked);
        }
        case 'readVariable':
            return a.name in w ? done(text(w[a.name])) : fail('variable');
        case 'copyVariable':
            if (!(a.from in w))
                return fail('variable');
            w[a.to] = w[a.from];
            return done();
        case 'call':
            if (typeof w[a.name] !== 'function')
                return fail('function');
            w[a.name](a.argument);
            return done();
        }
        return fail('script', 'unknown call ' + a.op);
    } catch (e) {
        return fail('script', e);
    }
})
