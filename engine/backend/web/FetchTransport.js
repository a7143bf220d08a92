// The JavaScript half of FetchTransport.cpp: one fetch() per request, its limits enforced here.
mergeInto(LibraryManager.library, {
  $NumbersFetch: {
    transfers: {},             // "transport:id" -> {controller, end}

    key: function(transport, id) { return transport + ':' + id; },

    // Ends a transfer: its completion goes to the transport unless it was cancelled.
    finish: function(transport, id, outcome) {
      var key = NumbersFetch.key(transport, id);
      var transfer = NumbersFetch.transfers[key];
      if (!transfer) return;
      delete NumbersFetch.transfers[key];
      clearTimeout(transfer.totalTimer);
      clearInterval(transfer.speedTimer);
      var error = allocateUTF8(outcome.error || '');
      var body = 0;
      var bytes = outcome.body ? outcome.body.length : 0;
      if (bytes > 0) {
        body = _malloc(bytes);
        HEAPU8.set(outcome.body, body);
      }
      _numbers_fetch_finished(transport, id, outcome.status || 0, outcome.error ? 0 : 1, error,
                              body, bytes);
      _free(error);
    },

    isHttp: function(url) {
      try {
        var protocol = new URL(url).protocol;
        return protocol === 'http:' || protocol === 'https:';
      } catch (e) {
        return false;
      }
    },

    run: function(transport, id, url, limits) {
      var key = NumbersFetch.key(transport, id);
      var controller = new AbortController();
      var transfer = {controller: controller, why: ''};
      NumbersFetch.transfers[key] = transfer;
      var fail = function(why, status) {
        NumbersFetch.finish(transport, id, {error: why, status: status});
      };
      var stop = function(why) {
        transfer.why = why;
        controller.abort();
      };
      if (!NumbersFetch.isHttp(url)) {
        fail('only http and https are fetched: ' + url);
        return;
      }
      transfer.totalTimer = setTimeout(function() {
        stop('timed out after ' + limits.totalSeconds + ' s');
      }, limits.totalSeconds * 1000);
      // The low-speed rule, checked each second from the start, as libcurl's.
      var received = 0, lastReceived = 0, slowSince = null;
      transfer.speedTimer = setInterval(function() {
        var now = performance.now();
        var slow = received - lastReceived < limits.lowSpeedBytesPerSecond;
        lastReceived = received;
        if (!slow) {
          slowSince = null;
        } else if (slowSince === null) {
          slowSince = now - 1000;
        } else if (now - slowSince >= limits.lowSpeedSeconds * 1000) {
          stop('slower than ' + limits.lowSpeedBytesPerSecond + ' bytes/s for ' +
               limits.lowSpeedSeconds + ' s');
        }
      }, 1000);
      fetch(url, {
        signal: controller.signal,
        redirect: limits.maxRedirects > 0 ? 'follow' : 'error',
        credentials: 'omit',
        cache: 'no-store',
      }).then(function(response) {
        if (!NumbersFetch.isHttp(response.url)) {
          stop('redirected away from http and https');
          return;
        }
        var status = response.status;
        var declared = Number(response.headers.get('Content-Length'));
        if (declared > limits.maxBodyBytes) {
          stop('reply body exceeds ' + limits.maxBodyBytes + ' bytes');
          return;
        }
        var chunks = [];
        var reader = response.body.getReader();
        var pump = function() {
          return reader.read().then(function(part) {
            if (part.done) {
              var body = new Uint8Array(received);
              var at = 0;
              chunks.forEach(function(chunk) { body.set(chunk, at); at += chunk.length; });
              if (status < 200 || status > 299) {
                fail('HTTP status ' + status, status);
              } else {
                NumbersFetch.finish(transport, id, {status: status, body: body});
              }
              return;
            }
            received += part.value.length;
            if (received > limits.maxBodyBytes) {
              transfer.status = status;
              stop('reply body exceeds ' + limits.maxBodyBytes + ' bytes');
              return;
            }
            chunks.push(part.value);
            return pump();
          });
        };
        return pump();
      }).catch(function(error) {
        fail(transfer.why || ('network error: ' + (error && error.message || error)),
             transfer.status);
      });
    },
  },

  numbers_fetch_start__deps: ['$NumbersFetch', 'numbers_fetch_finished', 'malloc', 'free'],
  numbers_fetch_start: function(transport, id, url, maxBodyBytes, maxRedirects,
                                lowSpeedBytesPerSecond, lowSpeedSeconds, totalSeconds) {
    NumbersFetch.run(transport, id, UTF8ToString(url), {
      maxBodyBytes: maxBodyBytes,
      maxRedirects: maxRedirects,
      lowSpeedBytesPerSecond: lowSpeedBytesPerSecond,
      lowSpeedSeconds: lowSpeedSeconds,
      totalSeconds: totalSeconds,
    });
  },

  numbers_fetch_cancel__deps: ['$NumbersFetch'],
  numbers_fetch_cancel: function(transport, id) {
    var key = NumbersFetch.key(transport, id);
    var transfer = NumbersFetch.transfers[key];
    if (!transfer) return;
    delete NumbersFetch.transfers[key];
    clearTimeout(transfer.totalTimer);
    clearInterval(transfer.speedTimer);
    transfer.controller.abort();
  },

  numbers_fetch_shutdown__deps: ['$NumbersFetch', 'numbers_fetch_cancel'],
  numbers_fetch_shutdown: function(transport) {
    var prefix = transport + ':';
    Object.keys(NumbersFetch.transfers).forEach(function(key) {
      if (key.indexOf(prefix) === 0) _numbers_fetch_cancel(transport, Number(key.slice(prefix.length)));
    });
  },
});
