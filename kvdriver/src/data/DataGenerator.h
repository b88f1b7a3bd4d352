#pragma once

#include "DataRecords.h"

#include <QString>

#include <random>
#include <vector>

namespace kvsim
{
class DataModel;

// What a "generate" object of a profile asks for.
struct GenerateRequest
{
    int count = 0;            // records of a flat category
    int accounts = 1;         // WeChat accounts
    int threads = 0;          // conversations (per account for WeChat)
    int messages = 0;         // messages per conversation
    int deletedEvery = 0;     // every n-th record deleted (0: none)
    int attachmentEvery = 0;  // every n-th message with an attachment (0: none)
    int videoEvery = 0;       // every n-th photo a video (0: none)
    int days = 1;             // photos spread over this many days
};

// Makes records for volume: the same seed and request give the same records.
// Texts come from pools in several scripts.
class DataGenerator
{
public:
    DataGenerator(quint64 seed, DataModel& model);

    // Appends the requested records to a category's list; category
    // names the list (messages, junk kinds and large files share types).
    void generate(const QString& category, const GenerateRequest& request, std::vector<ThreadRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<AccountRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<ContactRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<CallRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<NoteRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<PhotoRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<EventRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<PageRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<MemoRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<CookieRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<CacheRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<DeviceFileRec>* out);
    void generate(const QString& category, const GenerateRequest& request, std::vector<AppRec>* out);

private:
    int below(int n);
    const char* pick(const char* const* pool, int size);
    std::string phone();
    qint64 recentTime();
    ThreadRec thread(const QString& category, const GenerateRequest& request, int index);

    std::mt19937_64 m_random;
    DataModel& m_model;
};
} // namespace kvsim
