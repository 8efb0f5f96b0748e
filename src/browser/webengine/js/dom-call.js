// One DOM call, run in the page's main world. Evaluated as a function expression and applied
// to a JSON argument: {frame: {kind, index, name}, op, ...}. Returns {ok: true, value} or
// {ok: false, kind, detail}; it never throws.
(function (a) {
    'use strict';
    function fail(kind, detail) {
        return { ok: false, kind: kind, detail: detail === undefined ? '' : String(detail) };
    }
    function done(value) {
        return { ok: true, value: value === undefined ? '' : value };
    }
    function text(value) {
        return value === undefined || value === null ? '' : String(value);
    }
    function frameWindow(frame) {
        if (frame.kind === 'top')
            return window;
        var frames = window.frames;
        if (frame.kind === 'index')
            return frame.index >= 0 && frame.index < frames.length ? frames[frame.index] : null;
        for (var i = 0; i < frames.length; ++i) {
            try {
                if (frames[i].name === frame.name)
                    return frames[i];
            } catch (e) {
                // a frame of another origin: its name cannot be read
            }
        }
        return null;
    }
    function field(d) {
        var form = d.forms.namedItem(a.form);
        if (!form)
            return fail('form');
        var element = form.elements.namedItem(a.field);
        if (element && element.length !== undefined && element.tagName === undefined)
            element = element[0]; // several fields of that name: the first
        return element ? element : fail('field');
    }

    try {
        var w = frameWindow(a.frame);
        if (!w)
            return fail('frame');
        var d;
        try {
            d = w.document;
        } catch (e) {
            return fail('notLoaded');
        }
        if (!d || !d.documentElement)
            return fail('notLoaded');

        switch (a.op) {
        case 'rootHtml':
            return done(d.documentElement.innerHTML);
        case 'bodyHtml':
            return d.body ? done(d.body.innerHTML) : fail('notLoaded');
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
        case 'reload':
            w.location.reload();
            return done();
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
