/*
 * Makes map windows through the maker registered in a function-local static, or makes a plain
 * frmDocumentBase when no maker is set.
 */
#include "DocWindowFactory.h"

#include "frmDocumentBase.h"

namespace {
DocWindowMaker& maker()
{
    static DocWindowMaker current;
    return current;
}
}  // namespace

frmDocumentBase* CreateDocWindow()
{
    return maker() ? maker()() : new frmDocumentBase;
}

void SetDocWindowMaker(DocWindowMaker newMaker)
{
    maker() = std::move(newMaker);
}
