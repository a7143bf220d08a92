// The JavaScript half of FetchTransport.cpp: one fetch() per request, its time and size limits
// enforced as the bytes come; the status, the final address and the headers are judged in C++.
mergeInto(LibraryManager.library, {
  $NumbersFetch: {
    transfers: {},  // "transport:id" -> {controller, timers, why}

    key: function(transport, id) { return transport + ':' + id; },

    // Ends a transfer: its outcome goes to the transport unless it was cancelled.
    finish: function(transport, id, outcome) {
      var key = NumbersFetch.key(transport, id);
      if (!NumbersFetch.transfers[key]) return;
      NumbersFetch.forget(key);
      var strings = [outcome.url || '', outcome.headers || '', outcome.error || ''].map(allocateUTF8);
      var body = 0;
      var bytes = outcome.body ? outcome.body.length : 0;
      if (bytes > 0) {
        body = _malloc(bytes);
        HEAPU8.set(outcome.body, body);
      }
      _numbers_fetch_finished(transport, id, strings[0], outcome.status || 0, strings[1],
                              strings[2], body, bytes);
      strings.forEach(function(pointer) { _free(pointer); });
    },

    forget: function(key) {
      var transfer = NumbersFetch.transfers[key];
      delete NumbersFetch.transfers[key];
      clearTimeout(transfer.totalTimer);
      clearInterval(transfer.speedTimer);
      return transfer;
    },

    headerLines: function(headers) {
      var lines = '';
      headers.forEach(function(value, name) { lines += name + ': ' + value + '\n'; });
      return lines;
    },

    run: function(transport, id, url, requestHeaders, limits) {
      var key = NumbersFetch.key(transport, id);
      var controller = new AbortController();
      var transfer = {controller: controller, why: ''};
      NumbersFetch.transfers[key] = transfer;
      var reply = {url: url, status: 0, headers: ''};
      var end = function(error, body) {
        NumbersFetch.finish(transport, id, {url: reply.url, status: reply.status,
                                            headers: reply.headers, error: error, body: body});
      };
      // From a timer, while the fetch or a read is pending: its rejection ends the transfer.
      var stop = function(why) {
        transfer.why = why;
        controller.abort();
      };
      // Between reads: ends the transfer here.
      var refuse = function(why) {
        end(why);
        controller.abort();
      };
      var protocol = '';
      try { protocol = new URL(url).protocol; } catch (e) {}
      if (protocol !== 'http:' && protocol !== 'https:') {
        end('only http and https are fetched: ' + url);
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
      var headers = new Headers();
      requestHeaders.split('\n').forEach(function(line) {
        var colon = line.indexOf(': ');
        if (colon > 0) headers.append(line.slice(0, colon), line.slice(colon + 2));
      });
      fetch(url, {
        headers: headers,
        signal: controller.signal,
        redirect: limits.maxRedirects > 0 ? 'follow' : 'error',
        credentials: 'omit',
        cache: 'no-store',
      }).then(function(response) {
        reply.url = response.url || url;
        reply.status = response.status;
        reply.headers = NumbersFetch.headerLines(response.headers);
        if (Number(response.headers.get('Content-Length')) > limits.maxBodyBytes) {
          refuse('reply body exceeds ' + limits.maxBodyBytes + ' bytes');
          return;
        }
        if (!response.body) {
          end('', new Uint8Array(0));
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
              end('', body);
              return;
            }
            received += part.value.length;
            if (received > limits.maxBodyBytes) {
              refuse('reply body exceeds ' + limits.maxBodyBytes + ' bytes');
              return;
            }
            chunks.push(part.value);
            return pump();
          });
        };
        return pump();
      }).catch(function(error) {
        end(transfer.why || ('network error: ' + (error && error.message || error)));
      });
    },
  },

  numbers_fetch_start__deps: ['$NumbersFetch', 'numbers_fetch_finished', 'malloc', 'free'],
  numbers_fetch_start: function(transport, id, url, headerLines, maxBodyBytes, maxRedirects,
                                lowSpeedBytesPerSecond, lowSpeedSeconds, totalSeconds) {
    NumbersFetch.run(transport, id, UTF8ToString(url), UTF8ToString(headerLines), {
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
    if (NumbersFetch.transfers[key]) NumbersFetch.forget(key).controller.abort();
  },

  numbers_fetch_shutdown__deps: ['$NumbersFetch'],
  numbers_fetch_shutdown: function(transport) {
    var prefix = transport + ':';
    Object.keys(NumbersFetch.transfers).forEach(function(key) {
      if (key.indexOf(prefix) === 0) NumbersFetch.forget(key).controller.abort();
    });
  },
});
