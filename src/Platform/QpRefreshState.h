#pragma once

// States of the pull-to-refresh header and the load-more footer.
enum class QpRefreshState { Idle, Pulling, Refreshing, WillRefresh, NoMoreData };
