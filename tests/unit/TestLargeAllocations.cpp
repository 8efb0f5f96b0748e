// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/LargeAllocations.h"

#include <QTest>

#include <cstdlib>
#include <malloc.h>

class TestLargeAllocations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testWindowImagesGoBackToTheSystemAfterABiggerBlock();
};

namespace {

void *volatile escaped; // keeps the compiler from leaving out a block nobody reads

void *allocate(std::size_t bytes)
{
    auto *block = static_cast<char *>(std::malloc(bytes));
    block[0] = block[bytes - 1] = 1;
    escaped = block;
    return block;
}

} // namespace

// Left to itself the C library would take a window image's block from the heap once a bigger
// block has been freed, and keep it there when the image goes.
void TestLargeAllocations::testWindowImagesGoBackToTheSystemAfterABiggerBlock()
{
    LargeAllocations::returnToSystemWhenFreed();
    std::free(allocate(8 * 1024 * 1024));

    const std::size_t imageBytes = 709 * 495 * 4;
    const struct mallinfo2 before = mallinfo2();
    void *image = allocate(imageBytes);
    const struct mallinfo2 holding = mallinfo2();
    QCOMPARE(holding.hblks, before.hblks + 1);
    QVERIFY(holding.hblkhd >= before.hblkhd + imageBytes);
    std::free(image);
    QCOMPARE(mallinfo2().hblkhd, before.hblkhd);

    // A block under the threshold stays with the heap.
    void *small = allocate(LargeAllocations::kThresholdBytes / 2);
    QCOMPARE(mallinfo2().hblks, before.hblks);
    std::free(small);
}

QTEST_GUILESS_MAIN(TestLargeAllocations)
#include "TestLargeAllocations.moc"
