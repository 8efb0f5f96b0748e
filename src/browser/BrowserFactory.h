// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Browser;
class PageDialogs;
class QObject;
class QWidget;

// Builds the program's browsers and the views that show them, all over one shared profile, so
// that a login's session serves every browser. The factory must outlive what it built.
class BrowserFactory {
public:
    virtual ~BrowserFactory() = default;

    virtual Browser *create(QObject *parent = nullptr) = 0;
    // A widget showing `browser`'s page; `browser` must come from this factory. A browser
    // without a view still loads and runs its pages.
    virtual QWidget *createView(Browser *browser, QWidget *parent) = 0;
    // The view of an extra browser window. Up to 200 of these are open at once, so the engine
    // may let the page of one sleep while its window is out of use (minimised, or long behind
    // the others) as long as it comes back, address, title and history intact, when the window
    // is shown or activated again. The main view and the hidden browsers never sleep.
    // With QtWebEngine: a window is out of use while minimised or hidden, or when it is not the
    // active window nor among the ten most recently shown, activated or restored extra windows;
    // its page is then hidden, and once its load has finished, discarded. Raised again, the
    // page is requested anew from its history entry, with the events of any load: beforeNavigate,
    // navigateComplete, titleChanged and documentComplete for it and its frames, progressChanged.
    // Its history stays. A DOM call on a sleeping page answers: the error "page not loaded".
    virtual QWidget *createExtraView(Browser *browser, QWidget *parent) = 0;

    // Who answers the dialogs of the pages of every browser built here; none (the default):
    // alerts are dropped, confirms answer no and prompts are cancelled, and nothing is shown.
    // `dialogs` must outlive the browsers, or be replaced before it goes.
    virtual void setPageDialogs(PageDialogs *dialogs) = 0;

    // The profile's stored data, for the player's own browser settings.
    virtual void clearCookies() = 0;
    virtual void clearCache() = 0;
};
