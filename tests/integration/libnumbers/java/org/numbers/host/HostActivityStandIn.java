package org.numbers.host;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import org.numbers.test.EntryPointThreads;
import org.numbers.test.RecordingHost;

/**
 * Stands in for the app's activity: loads the built libnumbers.so as the app does, calls every
 * native entry point from its main thread and then from several threads at once, and records every
 * call the game makes back into the host. Prints what happened and exits with 1 on any mismatch.
 *
 * <p>Arguments: the library's path, then the six advert ids the build was configured with.
 */
public final class HostActivityStandIn {
  private static final int THREADS = 4;
  private static final int ROUNDS = 50;

  private static final List<String> failures = new ArrayList<>();

  private HostActivityStandIn() {}

  private static void check(boolean ok, String what) {
    if (!ok) failures.add(what);
  }

  /** Before the library is loaded no entry point is bound: each one throws. */
  private static void expectUnbound() {
    for (String name : EntryPointThreads.ALL) {
      try {
        EntryPointThreads.call(name);
        check(false, name + " ran before the library was loaded");
      } catch (UnsatisfiedLinkError expected) {
        // Bound only by the library's JNI_OnLoad.
      }
    }
  }

  /** The only host call the entry points cause is loadApp, with the six ids, on the caller's thread. */
  private static void checkHostCalls(
      List<RecordingHost.Call> calls, List<String> ids, Map<String, Integer> expectedPerThread) {
    Map<String, Integer> perThread = new TreeMap<>();
    for (RecordingHost.Call call : calls) {
      check(call.name().equals("loadApp"), "unexpected host call " + call);
      check(call.args().equals(ids), "loadApp with other ids: " + call.args());
      perThread.merge(call.thread(), 1, Integer::sum);
    }
    check(perThread.equals(expectedPerThread),
        "loadApp calls per thread " + perThread + ", expected " + expectedPerThread);
  }

  private static void printSummary(String phase, List<RecordingHost.Call> calls) {
    Map<String, Integer> counts = new TreeMap<>();
    for (RecordingHost.Call call : calls) {
      counts.merge(call.name() + " on " + call.thread(), 1, Integer::sum);
    }
    System.out.println(phase + ": " + calls.size() + " host calls " + counts);
  }

  public static void main(String[] args) throws InterruptedException {
    if (args.length != 7) {
      System.err.println("usage: HostActivityStandIn LIBRARY ADMOB_APP_ID UNIT_1 UNIT_2 UNIT_3"
          + " CHARTBOOST_APP_ID CHARTBOOST_SIGNATURE");
      System.exit(2);
    }
    List<String> ids = List.of(args).subList(1, 7);
    RecordingHost.install();

    expectUnbound();
    System.load(args[0]);
    System.out.println("loaded " + args[0]);

    for (String name : EntryPointThreads.ALL) EntryPointThreads.call(name);
    System.out.println("main thread called " + String.join(", ", EntryPointThreads.ALL));
    List<RecordingHost.Call> fromMain = RecordingHost.take();
    printSummary("main thread", fromMain);
    for (RecordingHost.Call call : fromMain) System.out.println("  " + call);
    checkHostCalls(fromMain, ids, Map.of("main", 1));

    EntryPointThreads.callTogether(EntryPointThreads.ALL, THREADS, ROUNDS);
    System.out.println(THREADS + " threads called every entry point " + ROUNDS + " times each");
    List<RecordingHost.Call> fromThreads = RecordingHost.take();
    printSummary("other threads", fromThreads);
    Map<String, Integer> perThread = new TreeMap<>();
    for (int t = 0; t < THREADS; t++) perThread.put("host-" + t, ROUNDS);
    checkHostCalls(fromThreads, ids, perThread);

    for (String failure : failures) System.out.println("FAILED: " + failure);
    System.out.println(failures.isEmpty() ? "all checks passed" : failures.size() + " checks failed");
    System.exit(failures.isEmpty() ? 0 : 1);
  }
}
