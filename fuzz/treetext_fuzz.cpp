// The tree-text reader on any text: it never fails to stop, and a tree it read whole, written
// out and read again, is the same tree, its text the same text.
#include "fuzzsupport.h"
#include "tree/codetree.h"
#include "tree/treetext.h"

using namespace inkhaven;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    tree::Tree read;
    const bool whole = !tree::readTreeText(text, read).has_value();

    tree::CodeTree codeTree;
    if (codeTree.load(text).has_value() == whole)
        fuzz::fail("the code tree and the tree text disagree on whether the text is whole", text.toUtf8());
    if (!whole)
        return 0;
    const QString written = tree::writeTreeText(read);
    if (codeTree.text() != written)
        fuzz::fail("the code tree writes another text", written.toUtf8());
    tree::Tree again;
    if (tree::readTreeText(written, again).has_value() || !(again == read))
        fuzz::fail("a written tree reads back differently", written.toUtf8());
    return 0;
}
