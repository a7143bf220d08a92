package org.numbers.test;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import org.numbers.game.AppActivity;
import org.numbers.game.Feedback;

/** Calls the native entry points the way a host does: from threads of its own. */
public final class EntryPointThreads {
  private EntryPointThreads() {}

  /** Runs one entry point by name on a new Java thread and waits for it. */
  public static void callOnNewThread(String name) throws InterruptedException {
    Thread thread = new Thread(() -> call(name), "host-" + name);
    thread.start();
    thread.join();
  }

  /**
   * Starts all threads together; each calls every flag entry point and myInternetMessage, rounds
   * times over, in an order of its own.
   */
  public static void storm(int threads, int rounds) throws InterruptedException {
    String[] names = {"AvailAd", "NotAvailAd", "ShowBannerAd", "HideBannerAd", "myInternetMessage"};
    CountDownLatch start = new CountDownLatch(1);
    List<Thread> started = new ArrayList<>();
    for (int t = 0; t < threads; t++) {
      final int offset = t;
      Thread thread = new Thread(() -> {
        try {
          start.await();
        } catch (InterruptedException e) {
          return;
        }
        for (int r = 0; r < rounds; r++) {
          for (int i = 0; i < names.length; i++) call(names[(i + offset + r) % names.length]);
        }
      }, "host-storm-" + t);
      thread.start();
      started.add(thread);
    }
    start.countDown();
    for (Thread thread : started) thread.join();
  }

  private static void call(String name) {
    switch (name) {
      case "initGameViaNative" -> AppActivity.initGameViaNative();
      case "AvailAd" -> AppActivity.AvailAd();
      case "NotAvailAd" -> AppActivity.NotAvailAd();
      case "ShowBannerAd" -> AppActivity.ShowBannerAd();
      case "HideBannerAd" -> AppActivity.HideBannerAd();
      case "myInternetMessage" -> AppActivity.myInternetMessage();
      case "endGame" -> Feedback.endGame();
      default -> throw new IllegalArgumentException(name);
    }
  }
}
