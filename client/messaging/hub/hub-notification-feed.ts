import { Subscription } from 'rxjs';
import { NotificationService } from '../../core/notifications/notification.service';
import { ChatHubService } from './chat-hub.service';

/** The shell's handlers that turn room activity and mentions from the hub into bell entries. */
export function feedNotificationsFromHub(hub: ChatHubService, notifications: NotificationService): Subscription {
  const feed = new Subscription();
  feed.add(hub.chatRoomNotification$.subscribe((activity) => notifications.addChatRoomActivity(activity)));
  feed.add(hub.mentionNotification$.subscribe((mention) => notifications.addMention(mention)));
  return feed;
}
