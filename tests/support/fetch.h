/// One HTTP request from start to end, for tests that only want its answer.
#pragma once

#include "platform/device/http.h"

namespace bw::test {

inline HttpResponse fetch(HttpRequest request) {
    EventLoop loop;
    Http http(loop);
    HttpResponse answer{.error = "no answer"};
    request.onDone = [&](const HttpResponse& response) { answer = response; };
    const Handle handle = http.request(std::move(request));
    http.settle();
    return answer;
}

}  // namespace bw::test
