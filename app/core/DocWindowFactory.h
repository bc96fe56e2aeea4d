// The one place where map windows are made. The full map window lives in a
// library that builds on this one, so it registers its maker here at start-up.
#pragma once

#include <functional>

class frmDocumentBase;

using DocWindowMaker = std::function<frmDocumentBase*()>;

// Makes a new, not yet loaded map window.
frmDocumentBase* CreateDocWindow();
// Replaces the maker; an empty maker restores the least map window.
void SetDocWindowMaker(DocWindowMaker maker);
