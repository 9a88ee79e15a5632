// The scan pool, the same on our POSIX layer and on Windows: how many workers a machine gets,
// replies that come back in the slot their job was posted in with the bytes the workers read
// from the pool's own handle, and a cancel after which no reply comes.
#include <cstring>
#include <fstream>
#include <string>

#include "platform/win32.h"
#include "support/fixture.h"

namespace
{

// A job: the offset and length to read; its reply: the bytes read, and what came.
struct ReadJob {
    uint64_t offset;
    uint32_t length;
};
struct ReadReply {
    uint32_t got;
    char bytes[32];
};

void readWork(const void* /*context*/, const ScanJob& job, int32_t /*worker*/, char* buffer,
              ScanReply& reply)
{
    ReadJob read{};
    std::memcpy(&read, job.bytes, sizeof read);
    ReadReply answer{};
    answer.got = static_cast<uint32_t>(readScanFile(read.offset, buffer, read.length));
    std::memcpy(answer.bytes, buffer, answer.got);
    std::memcpy(reply.bytes, &answer, sizeof answer);
}

int32_t postRead(uint64_t offset, uint32_t length)
{
    ScanJob job{};
    const ReadJob read{offset, length};
    std::memcpy(job.bytes, &read, sizeof read);
    return postScanJob(job, false);
}

// The reply in slot, waited for up to ten seconds.
ReadReply replyIn(int32_t slot)
{
    ScanReply reply{};
    EXPECT_TRUE(takeScanReply(slot, reply, 10000000));
    ReadReply answer{};
    std::memcpy(&answer, reply.bytes, sizeof answer);
    return answer;
}

FILE* openForReading(const std::filesystem::path& file)
{
    FILE* stream = nullptr;
    EXPECT_EQ(_wfopen_s(&stream, file.wstring().c_str(), L"rb"), 0);
    return stream;
}

} // namespace

TEST(ScanPool, OneWorkerUpToTwoCoresThenOneACoreLessTheWindowsUpToEight)
{
    const struct {
        uint32_t cores;
        int32_t workers;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {8, 7}, {9, 8}, {10, 8}, {64, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(scanWorkersFor(c.cores), c.workers) << c.cores << " cores";
}

TEST_F(ViewerTest, ScanPoolRepliesInTheirSlotsAndNoneAfterACancel)
{
    ASSERT_TRUE(startScanPool(3, nullptr));
    EXPECT_EQ(scanWorkerCount(), 3);
    FILE* file = openForReading(temp.write("pool.log", "0123456789abcdefghij"));
    ASSERT_NE(file, nullptr);
    std::fseek(file, 4, SEEK_SET); // the pool's reads do not follow the stream's position
    ASSERT_TRUE(beginScan(file, readWork, nullptr));
    const int32_t first = postRead(10, 5);
    const int32_t second = postRead(0, 4);
    const int32_t last = postRead(18, 10);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(last, 0);
    EXPECT_EQ(std::string(replyIn(last).bytes), "ij") << "short at the end";
    EXPECT_EQ(std::string(replyIn(second).bytes), "0123");
    EXPECT_EQ(std::string(replyIn(first).bytes), "abcde");
    EXPECT_EQ(std::fgetc(file), '4');

    const int32_t cancelled = postRead(0, 4);
    cancelScan();
    ScanReply reply{};
    EXPECT_FALSE(takeScanReply(cancelled, reply, 20000));
    EXPECT_LT(postRead(0, 4), 0) << "nothing is posted to a cancelled scan";
    std::fclose(file);
    EXPECT_FALSE(beginScan(nullptr, readWork, nullptr));
}
