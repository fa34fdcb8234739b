#pragma once

// What the scheduler keeps of a job's impressions, asked over IPP (for tests
// that link libcups; the harness itself does not).

#include "tests/support/CupsdHarness.h"

#include <cups/cups.h>

#include <string>

namespace orv::test {

// The job's job-impressions-completed as the scheduler keeps it; -1 when it
// cannot be had.
inline int impressionsCompleted(const Cupsd& cupsd, int jobId)
{
    http_t* http = httpConnect2(cupsd.socketPath().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 30000,
                                nullptr);
    if (!http)
        return -1;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-impressions-completed");
    ipp_t* response = cupsDoRequest(http, request, "/");
    int value = -1;
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-impressions-completed", IPP_TAG_INTEGER))
        value = ippGetInteger(a, 0);
    ippDelete(response);
    httpClose(http);
    return value;
}

} // namespace orv::test
