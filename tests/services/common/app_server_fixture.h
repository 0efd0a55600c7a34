#pragma once
// A phone-app server on a free port (its link to a port nothing listens on)
// and clients that have taken their greeting.
#include "services/socket_helper.h"
#include "tests/services/common/services_fixture.h"
#include "tests/services/common/socket_client.h"

#include <memory>

class AppServerTest : public ServicesTest
{
protected:
    SocketHelper &start()
    {
        server = std::make_unique<SocketHelper>(nullptr, 0, 1);
        EXPECT_TRUE(server->is_listening());
        return *server;
    }
    std::unique_ptr<AppClient> client()
    {
        auto c = std::make_unique<AppClient>();
        EXPECT_TRUE(c->connect_to(server->server_port()));
        EXPECT_FALSE(c->read_frames(1).isEmpty());
        return c;
    }

    std::unique_ptr<SocketHelper> server;
};
